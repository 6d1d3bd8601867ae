/*
 * Builds the contest's prize popup: one picture per page plus a note on how the prizes are handed
 * out.
 */
#include "ui/alliance/AllianceStationFightAwardPanel.h"

#include <string>

#include "ui/alliance/AllianceScreens.h"
#include "ui/common/LabelLook.h"
#include "zel/control/MyLabelTTF.h"

using namespace alliancescreens;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

RulePopup* AllianceStationFightAwardPanel::Make() {
    RulePopup* popup = RulePopup::create("争夺赛奖励", engine::Vec2(793.f, 515.f));
    // The file names count from 1, so the pictures run from zhengduosai_award_1.png to
    // zhengduosai_award_7.png, and kPictures has to match the files present.
    for (int i = 1; i <= kPictures; ++i)
        popup->AddPicture(("pic/zhengduosai_award_" + std::to_string(i) + ".png").c_str(), engine::Vec2(480.f, 300.f));
    PlaceBoxLabel(popup, "比赛结束后，可分配奖励由盟主发放给成员", engine::Vec2(840.f, 110.f),
                  engine::Size(239.f, 70.f), kText.Sized(18).Color(kBlack));
    return popup;
}
