// The hero's spell book: how many of each spell the hero holds, saved as the SPLS chunk.
#pragma once

#include <map>

#include "engine/core/RefObject.h"
#include "engine/core/Stream.h"

class SpellContainer : public RefObject {
public:
    // Adds n to the spell's count, making its entry when there is none.
    void add(const NarrowString& id, int n);
    // 0 when the book has no entry for the id.
    int count(const NarrowString& id) const;
    int total() const { return m_total; }
    // Takes away at most what the book holds; an entry that falls to 0 stays.
    void remove(const NarrowString& id, int n);
    // Casts the configured spell of that id (fatal for any other) when the book holds one, and takes
    // one out when the cast used it up. False when nothing was spent.
    bool cast(const NarrowString& id);

    // The entries in byte-wise order of their ids, those at 0 included.
    const std::map<NarrowString, int>& entries() const { return m_counts; }

    // The SPLS chunk.
    void save(Stream& stream) const;
    // Fills the book from the SPLS chunk at the stream's position; the ids are not looked up. A
    // damaged chunk is fatal through the damaged-save report.
    void load(Stream& stream);

private:
    std::map<NarrowString, int> m_counts;
    int m_total = 0;
};
