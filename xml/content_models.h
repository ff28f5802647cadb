// The content models of a document's DTD, as libxml2 compiles them for
// validation, asked which element names may stand at a place in an
// element's content. Read on the thread that asks, from the prolog (the
// DOCTYPE with its internal subset, the external subset through the
// catalog or a local file, never the network), again only when the prolog
// changes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace xml {

class ContentModels {
 public:
  ContentModels();
  ~ContentModels();
  ContentModels(const ContentModels&) = delete;
  ContentModels& operator=(const ContentModels&) = delete;

  // The declarations of the DTD prolog names (documentName places relative
  // names); none when it names no DTD or the DTD cannot be read.
  void use(const std::string& prolog, const std::string& documentName);
  bool known() const;

  // Of candidates, those that would make parent's children wrong where
  // before and after (its element children on each side of the place) meet:
  // the children could then not begin any content the model allows. Where
  // they already cannot, those that could not follow before. None when
  // parent is not declared.
  std::set<std::string> misfits(const std::string& parent, const std::vector<std::string>& before,
                                const std::vector<std::string>& after,
                                const std::vector<std::string>& candidates) const;
  bool declares(const std::string& element) const;
  // The attributes of element declared #REQUIRED.
  std::vector<std::string> required(const std::string& element) const;

 private:
  std::set<std::string> workOutMisfits(const std::string& parent, const std::vector<std::string>& before,
                                       const std::vector<std::string>& after,
                                       const std::vector<std::string>& candidates) const;

  struct Read;
  std::string prolog_, documentName_;
  std::unique_ptr<Read> read_;
  // The answers so far: the same neighbours recur all through a document.
  using Names = std::vector<std::string>;
  using Question = std::tuple<std::string, Names, Names, Names>;  // parent, before, after, candidates
  mutable std::map<Question, std::set<std::string>> answers_;
};

}  // namespace xml
