// Ownership of libxml2's objects: std::unique_ptr<T, Freer<xmlFreeT>>
// hands each to its own free function.
#pragma once

namespace xml {

template <auto Free>
struct Freer {
  template <class T>
  void operator()(T* p) const { Free(p); }
};

}  // namespace xml
