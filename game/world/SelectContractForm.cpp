// Choosing a contract.
#include "game/world/SelectContractForm.h"

#include <algorithm>

#include "game/world/ContractInfoForm.h"
#include "game/world/MainHero.h"
#include "game/world/VillainRegistry.h"

namespace {

// Ranks the villains that still have an army by reward and lets the player page through the first
// few. The number list and the current index are set before the form is loaded, because onLoaded
// and refresh read both. The buttons then move the index, and the hero's contract changes only on
// "OK" or "Cancel". The index means something only while the list is not empty, so its users check
// for that first.
constexpr size_t kOffered = 5;

} // namespace

std::vector<int> offeredVillains() {
    const VillainRegistry& registry = VillainRegistry::instance();
    std::vector<CountedRef<Villain>> atLarge;
    for (int i = 0; i < registry.count(); ++i)
        if (registry.at(i)->hasArmy())
            atLarge.push_back(registry.at(i));
    // The stable sort keeps registry order among equal rewards: rewards 300, 100, 300 at positions
    // 0, 1, 2 come out as positions 1, 0, 2.
    std::stable_sort(
        atLarge.begin(), atLarge.end(),
        [](const CountedRef<Villain>& a, const CountedRef<Villain>& b) { return a->reward() < b->reward(); });
    std::vector<int> numbers;
    // Cut only after sorting, so the dearest drop out; with fewer at large the list is shorter, or
    // empty.
    for (size_t i = 0; i < atLarge.size() && i < kOffered; ++i)
        numbers.push_back(atLarge[i]->number());
    return numbers;
}

void SelectContractForm::open(Container& parent) {
    m_numbers = offeredVillains();
    const auto held = std::find(m_numbers.begin(), m_numbers.end(), MainHero::instance().contract());
    // A contract that is not among the offered numbers falls back to index 0, as does an empty
    // list.
    m_current = held == m_numbers.end() ? 0 : int(held - m_numbers.begin());
    // Held across loading: opening over the parent is what keeps the form.
    CountedRef<Widget> self(this);
    load("SelectContract");
    openPopup(self, parent);
}

void SelectContractForm::onLoaded() {
    for (const char* button : {"Prev", "OK", "Next", "Cancel"})
        if (CountedRef<Widget> child = findChild(button)) {
            child->setTextKey(button);
            child->enable(!m_numbers.empty() || NarrowString(button) == "Cancel");
        }
    refresh();
}

void SelectContractForm::refresh() {
    if (m_numbers.empty())
        return;
    CountedRef<Villain> villain = VillainRegistry::instance().find(m_numbers[size_t(m_current)]);
    showVillainInContractForm(*this, *villain);
}

void SelectContractForm::step(int delta) {
    if (m_numbers.empty())
        return;
    const int count = int(m_numbers.size());
    m_current += delta;
    // With five villains, -1 from index 0 gives 4 and +1 from index 4 gives 0. A larger delta
    // would stop at the far end instead of carrying over the rest.
    if (m_current < 0)
        m_current = count - 1;
    else if (m_current >= count)
        m_current = 0;
    refresh();
}

bool SelectContractForm::handleMessage(GuiMessage& message) {
    if (ClosablePopupForm::handleMessage(message))
        return true;
    if (message.name != "Button")
        return false;
    // Closing drops the parent's reference, perhaps the last one.
    CountedRef<Widget> self(this);
    const NarrowString sender = message.senderName();
    if (sender == "Prev" || sender == "Next") {
        step(sender == "Prev" ? -1 : +1);
        return true;
    }
    if (sender == "OK") {
        // With nobody offered there is no contract to take.
        if (m_numbers.empty())
            return true;
        // The contract is the villain's number, not his index in the list.
        MainHero::instance().setContract(m_numbers[size_t(m_current)]);
        removeFromParent();
        return true;
    }
    if (sender == "Cancel") {
        MainHero::instance().setContract(-1);
        removeFromParent();
        return true;
    }
    return false;
}
