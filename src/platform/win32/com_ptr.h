#pragma once
// An owning pointer to a COM interface: one reference, released once.
#include <unknwn.h>

#include <utility>

namespace tav::win32 {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* p) : p_(p) {}
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr& operator=(const ComPtr& o) {
        ComPtr copy(o);
        std::swap(p_, copy.p_);
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) reset(std::exchange(o.p_, nullptr));
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For the out-parameter of a call that hands over a new reference.
    T** put() {
        reset();
        return &p_;
    }
    void reset(T* p = nullptr) {
        if (T* old = std::exchange(p_, p)) old->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace tav::win32
