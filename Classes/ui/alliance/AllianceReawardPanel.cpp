/*
 * Supplies the content of a three-page picture pop-up to AlliancePopupPanel. The base class calls
 * Make once on first entering the scene, wires the close button and arrows, adds the pop-up and
 * then calls Built.
 */
#include "ui/alliance/AllianceReawardPanel.h"

#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

using namespace alliancescreens;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

RulePopup* AllianceReawardPanel::Make() {
    RulePopup* popup = RulePopup::create("联盟奖品", engine::Vec2(793.f, 515.f));
    for (const char* pic : {"pic/lianmengjiangli01.png", "pic/lianmengjiangli02.png", "pic/lianmengjiangli03.png"})
        popup->AddPicture(pic, engine::Vec2(480.f, 300.f));
    // The note is placed on the pop-up itself rather than added as a page, so it is not tied to
    // one picture.
    PlaceLabel(popup, "注：", engine::Vec2(700.f, 130.f), kText.Sized(18).Font(FN_HAIBAO).Color(kBlack));
    PlaceBoxLabel(popup, "\t整车及稀有部件奖励需要联盟长手动发放给成员。", engine::Vec2(840.f, 110.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    return popup;
}

// Hides the base's empty Built and is reached through the cast to Self, not by a virtual call.
// m_pPopup needs no check, as the base returns early when Make gives null.
void AllianceReawardPanel::Built() {
    // Both arrows take taps until the first one sets them by the page.
    if (m_pPopup->GetPre() != nullptr) m_pPopup->GetPre()->setEnabled(true);
    if (m_pPopup->GetNext() != nullptr) m_pPopup->GetNext()->setEnabled(true);
}
