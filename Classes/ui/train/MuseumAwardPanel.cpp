/*
 * Draws the award picture of the museum hall that is open now. On entering the scene the layer
 * asks the main panel for the hall panel, maps that hall's HallID to a picture name and puts the
 * picture above a titled frame. Closing is passed to the main panel.
 */
#include "ui/train/MuseumAwardPanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "ui/common/ScreenFrame.h"
#include "ui/train/MuseumTrainPanel.h"
#include "util/Func.h"

bool MuseumAwardPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("MuseumAwardPanel");
    return true;
}

std::string MuseumAwardPanel::PictureOf(int hallId) {
    const int n = hallId >= 1 && hallId <= 3 ? hallId : 4;
    return "pic/museumaward" + std::to_string(n) + ".png";
}

void MuseumAwardPanel::onEnter() {
    engine::Layer::onEnter();
    // The layer can enter the scene more than once; a set picture means the frame is already
    // there, so a second one isn't stacked on it.
    if (m_pPicture != nullptr) return;
    ScreenFrame* frame = ScreenFrame::create("展馆奖励", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &MuseumAwardPanel::OnClickClose);
    addChild(frame, 0);
    MainPanel* root = UiRoot();
    MuseumTrainPanel* hall = root != nullptr ? root->GetMuseuTrainPanel() : nullptr;
    const StaticMuseumClientBean* row = hall != nullptr ? hall->GetEnterType() : nullptr;
    const std::string name = PictureOf(row != nullptr ? row->HallID : 0);
    engine::Sprite* picture = ScreenFrame::Picture(name);
    // A plain node replaces a picture that can't be made, so the calls below and the test above
    // can rely on a non-null pointer.
    m_pPicture = picture != nullptr ? static_cast<engine::Node*>(picture) : engine::Node::create();
    m_pPicture->setName(name);
    m_pPicture->setPosition(480.f, 290.f);
    addChild(m_pPicture, 2);
    Func::AdjustPos(this, true);
}

// The frame's close button has played the close sound.
void MuseumAwardPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideMuseumAwardPanel();
}
