/*
 * Reads the bytes behind a name, through libcurl when it begins with "http:" or "https:" and from
 * the file system otherwise. Both ways return the whole content as one string and report failure
 * by throwing an Error whose message starts with the name, the form that reasonAbout takes apart
 * again. One process-wide flag links cancelTransfers to a running web transfer, which polls it
 * from its progress callback; local reads do not look at it.
 */
#include "xml/fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "xml/document.h"

namespace xml {
namespace {

// Set by a signal handler: a lock-free flag is all it may touch.
std::atomic<bool> cancelled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A nonzero result makes curl abort with CURLE_ABORTED_BY_CALLBACK, which fetchUrl turns into the
// "interrupted" error.
int stopWhenCancelled(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return cancelled ? 1 : 0; }

// Curl may deliver the body in many blocks. It takes a result other than the block's full length
// as a write error and ends the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

std::string fetchUrl(const std::string& url) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw Error(url + ": cannot start a web transfer");
  std::string body;
  char reason[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have a protocol list of their own; this one keeps a reply from leading the transfer
  // to another scheme.
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);  // a stall: under a byte a second ...
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, 15L);  // ... for 15 s
  // Curl calls the progress function only when NOPROGRESS is 0.
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, stopWhenCancelled);
  // A cancellation left over from an earlier transfer would otherwise abort this one as well.
  cancelled = false;
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, reason);
  const CURLcode code = curl_easy_perform(curl.get());
  if (code == CURLE_ABORTED_BY_CALLBACK) throw Error(url + ": interrupted");
  if (code != CURLE_OK) throw Error(url + ": " + (reason[0] ? reason : curl_easy_strerror(code)));
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // To curl, an error reply is a completed transfer: without this test the page sent with a 404
  // would be returned as the document.
  if (status >= 400) throw Error(url + ": HTTP status " + std::to_string(status));
  return body;
}

std::string readLocalFile(const std::string& name) {
  if (const std::optional<std::string> why = whyNotARegularFile(name)) throw Error(name + ": " + *why);
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  if (!in) throw Error(name + ": " + std::strerror(errno));
  // Opened at its end, the file gives its size by tellg; a failed tellg is -1, which max turns
  // into 0 before the unsigned cast.
  std::string contents(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');  // read once, not grown
  in.seekg(0);
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (in.bad()) throw Error(name + ": " + std::strerror(errno));
  // Drops the unread tail if the file shrank meanwhile: 100 bytes expected and 60 read leave 60.
  contents.resize(static_cast<size_t>(in.gcount()));
  return contents;
}

}  // namespace

std::string withoutFileScheme(std::string name) {
  if (name.starts_with("file://")) name.erase(0, 7);
  return name;
}

std::string reasonAbout(const std::string& message, const std::string& name) {
  const std::string prefix = name + ": ";
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

std::optional<std::string> whyNotARegularFile(const std::string& path) {
  // With an error code, status does not throw. A missing file yields no reason here, so that
  // opening it reports the system's own error.
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  if (std::filesystem::is_directory(status)) return std::string(std::strerror(EISDIR));
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return "not a regular file";
  return std::nullopt;
}

void cancelTransfers() { cancelled = true; }

bool isWebName(const std::string& name) { return name.starts_with("http:") || name.starts_with("https:"); }

std::string fetch(const std::string& name) { return isWebName(name) ? fetchUrl(name) : readLocalFile(name); }

}  // namespace xml
