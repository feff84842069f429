// CountedRef: the counted pointer through which reference-counted objects are held.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/RefObject.h"

template <typename T> class CountedRef {
public:
    CountedRef() = default;
    CountedRef(std::nullptr_t) {}
    CountedRef(T* p) { assign(p); }
    CountedRef(const CountedRef& other) { assign(other.m_ptr); }
    CountedRef(CountedRef&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <typename U> CountedRef(const CountedRef<U>& other) { assign(other.get()); }
    ~CountedRef() { reset(); }

    CountedRef& operator=(const CountedRef& other) {
        assign(other.m_ptr);
        return *this;
    }
    CountedRef& operator=(CountedRef&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    CountedRef& operator=(T* p) {
        assign(p);
        return *this;
    }

    // Takes a reference to `p` before the old one is dropped, so assigning an object whose last
    // reference this holder owns is safe.
    void assign(T* p) {
        if (p == m_ptr)
            return;
        T* old = m_ptr;
        m_ptr = p;
        if (p)
            p->addRef();
        if (old)
            old->release();
    }

    void reset() {
        if (T* old = std::exchange(m_ptr, nullptr))
            old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const CountedRef& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }

private:
    T* m_ptr = nullptr;
};

// Builds a new reference-counted object already held.
template <typename T, typename... Args> CountedRef<T> makeRef(Args&&... args) {
    return CountedRef<T>(new T(std::forward<Args>(args)...));
}
