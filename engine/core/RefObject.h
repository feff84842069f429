// Reference-counted objects: the root class and the rule for objects that live as statics.
#pragma once

// Base of every reference-counted object. A new object starts with a count of 0; its holders add
// and drop references, and dropping the last one destroys it.
class RefObject {
public:
    RefObject() = default;
    RefObject(const RefObject&) : m_refCount(0) {}
    RefObject& operator=(const RefObject&) { return *this; }
    virtual ~RefObject() = default;

    void addRef() { ++m_refCount; }

    // Drops one reference; at a count of 0 (also for an object that was never held) the object is
    // destroyed. Returns the remaining count. A static object is never destroyed here.
    int release();

    int refCount() const { return m_refCount; }
    bool isStatic() const { return m_static; }

protected:
    // Objects with static storage (screens, spells, registrations) call this once when built, so
    // that no holder's release can ever delete them.
    void markStatic() { m_static = true; }

private:
    int m_refCount = 0;
    bool m_static = false;
};

// The one way to define a reference-counted object with static storage:
//     static Static<StartScreen> s_startScreen;
// Holders may take and drop counted references to it freely; it is destroyed only at exit.
template <typename T> class Static final : public T {
public:
    template <typename... Args> explicit Static(Args&&... args) : T(static_cast<Args&&>(args)...) {
        this->markStatic();
    }
};
