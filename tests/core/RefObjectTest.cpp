// Reference counting: lifetimes through CountedRef, and static objects that no release deletes.
#include "engine/core/CountedRef.h"

#include <gtest/gtest.h>

namespace {

struct Probe : RefObject {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(RefObject, ReleasingANeverHeldObjectDestroysIt) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    EXPECT_EQ(p->release(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST(RefObject, LastHolderDestroys) {
    int deaths = 0;
    CountedRef<Probe> a(new Probe(&deaths));
    {
        CountedRef<Probe> b = a;
        EXPECT_EQ(a->refCount(), 2);
    }
    EXPECT_EQ(deaths, 0);
    a.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(a);
}

TEST(CountedRef, AssigningTheSamePointerKeepsTheCount) {
    int deaths = 0;
    CountedRef<Probe> a(new Probe(&deaths));
    a.assign(a.get());
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(CountedRef, AssignAddsTheNewReferenceBeforeReleasingTheOld) {
    // An object that owns the only reference to itself through a member holder: assigning it
    // something it reaches through itself must not free it midway.
    struct Node : RefObject {
        CountedRef<Node> next;
    };
    CountedRef<Node> head(new Node);
    head->next = new Node;
    Node* second = head->next.get();
    head = second; // drops the first node, whose member held `second`
    EXPECT_EQ(head.get(), second);
    EXPECT_EQ(second->refCount(), 1);
}

TEST(CountedRef, MoveTransfersWithoutCounting) {
    int deaths = 0;
    CountedRef<Probe> a(new Probe(&deaths));
    CountedRef<Probe> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b->refCount(), 1);
    a = std::move(b);
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(StaticObject, ReleaseNeverDeletesIt) {
    int deaths = 0;
    static Static<Probe> s(&deaths);
    {
        CountedRef<Probe> holder(&s);
        CountedRef<Probe> other = holder;
    }
    EXPECT_EQ(s.refCount(), 0);
    EXPECT_EQ(s.release(), 0); // an unbalanced release as well
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(s.isStatic());
}

} // namespace
