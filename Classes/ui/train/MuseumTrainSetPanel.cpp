/*
 * Edits the hall panel's flag for hiding finished stands through a one-row settings popup. The
 * flag lives in the hall panel, so this layer keeps no copy: Fresh reads it into the box, and a
 * toggle writes it back and has the hall list its stands again.
 */
#include "ui/train/MuseumTrainSetPanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "ui/LeastPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/SettingsPopup.h"
#include "ui/train/MuseumTrainPanel.h"

namespace {

MuseumTrainPanel* Hall() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetMuseuTrainPanel() : nullptr;
}

}  // namespace

bool MuseumTrainSetPanel::init() {
    // The test hook of the least forms: a panel whose init fails.
    if (LeastForm::IsFailingInit("MuseumTrainSetPanel")) return false;
    if (!engine::Layer::init()) return false;
    setName("MuseumTrainSetPanel");
    m_pPopup = SettingsPopup::create(engine::Vec2(-60.f, 128.f), engine::Vec2(22.f, 128.f), engine::Vec2(176.f, 123.f));
    // Without the popup init fails, so the toggle handler can use it untested.
    if (m_pPopup == nullptr) return false;
    m_pPopup->SetOnClose(this, &MuseumTrainSetPanel::OnClickClose);
    m_pPopup->AddRow("隐藏已完成展位", engine::Vec2(-113.f, 30.f), false, 146.f);
    m_pPopup->SetOnChange(this, &MuseumTrainSetPanel::OnToggleChg);
    addChild(m_pPopup);
    return true;
}

void MuseumTrainSetPanel::onEnter() {
    engine::Layer::onEnter();
    Fresh();
}

void MuseumTrainSetPanel::Fresh() {
    MuseumTrainPanel* hall = Hall();
    if (m_pPopup != nullptr) m_pPopup->SetOn(0, hall != nullptr && hall->GetIsCollected());
}

void MuseumTrainSetPanel::OnToggleChg(int /*row*/) {
    MuseumTrainPanel* hall = Hall();
    // The flag is written before Fresh reads it and before the hall filters by it. With no hall
    // open, Fresh sets the box back to off.
    if (hall != nullptr) hall->SetIsCollected(m_pPopup->IsOn(0));
    Fresh();
    if (hall != nullptr) hall->ReFresh(true);
}

void MuseumTrainSetPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideMuseumTrainSetPanel();
}
