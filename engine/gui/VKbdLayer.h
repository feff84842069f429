// VKbdLayer: one named layer of the on-screen keyboard, its keys in centred rows.
#pragma once

#include <vector>

#include "engine/gui/Container.h"
#include "engine/gui/VKbdKey.h"

class VKbdLayer : public Container {
public:
    explicit VKbdLayer(WideString name) : m_name(std::move(name)) {}

    // Every message goes on unchanged to the keyboard; its answer is returned.
    bool handleMessage(GuiMessage& message) override;

    const WideString& name() const { return m_name; }
    // Appends to the last row (the first key opens the first row), also as a child at the bottom.
    void addKey(const CountedRef<VKbdKey>& key);
    // The next key starts a new row.
    void endRow() { m_rowEnded = true; }
    // The widest row, and the rows' heights added up.
    Size preferredSize() const;
    // Each row centred across `area`, keys side by side at their preferred sizes, rows top down.
    void layOut(const Rect& area);
    // Every key takes the mode.
    void setMode(const NarrowString& mode);

    const std::vector<std::vector<CountedRef<VKbdKey>>>& rows() const { return m_rows; }

private:
    static Size rowSize(const std::vector<CountedRef<VKbdKey>>& row);

    WideString m_name;
    std::vector<std::vector<CountedRef<VKbdKey>>> m_rows;
    bool m_rowEnded = false;
};
