// The contract information pop-up and the contract icon's action.
#include "game/world/ContractInfoForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/VillainRegistry.h"
#include "game/world/WorldSeams.h"

// Shows a villain in a form that has the children "View", "Info1" and "Info2", and opens such a
// form for the hero's contract. showContractInfo checks that there is a contract and a game form
// to lie over, then opens the pop-up and loads it; onLoaded looks the villain up and fills the
// children.
void showVillainInContractForm(Form& form, const Villain& villain) {
    GuiMessage portrait("SetAnimationID");
    portrait.textArg = villain.name();
    form.sendToChild("View", portrait);
    const WideString texts[] = {villainInfoText(villain), villainFeaturesText(villain)};
    const char* children[] = {"Info1", "Info2"};
    for (int i = 0; i < 2; ++i)
        if (CountedRef<Widget> info = form.findChild(children[i])) {
            info->setText(texts[i]);
            info->setJustify("LT");
        }
    requestRedraw();
}

void ContractInfoForm::onLoaded() {
    if (CountedRef<Widget> ok = findChild("OK"))
        ok->setTextKey("OK");
    CountedRef<Villain> villain = VillainRegistry::instance().find(MainHero::instance().contract());
    showVillainInContractForm(*this, *villain);
}

bool ContractInfoForm::handleMessage(GuiMessage& message) {
    if (message.name == "Button" && message.senderName() == "OK") {
        // Nothing of the form is used after this, since removal may drop the last reference to it.
        removeFromParent();
        return true;
    }
    return ClosablePopupForm::handleMessage(message);
}

void showContractInfo() {
    // A negative number means no contract; it is caught here, before onLoaded would look up a
    // villain by it.
    if (MainHero::instance().contract() < 0) {
        openMessageBox<InfoBox>(translate("No contract selected"), "Cancel", "Img\\UI\\NoContract");
        return;
    }
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<ContractInfoForm> info = makeRef<ContractInfoForm>();
    openPopup(info, *form);
    info->load("ContractInfo");
}

void registerContractInfo() {
    // The world code calls the pop-up through this function pointer and need not know the form.
    worldSeams().showContractInfo = showContractInfo;
}
