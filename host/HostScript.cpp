/*
 * Plays a list of steps across frames: a step is started in one frame, tested in later ones, and
 * reported once its test holds. The first step without an answer in time fails the session and
 * ends the script. The static helpers give the client its views and work its message boxes for any
 * script.
 */
#include "HostScript.h"

#include "HostSession.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyMsgBox.h"

HostScript::HostScript(HostSession& session, std::string label, std::string noPlayer, double stepSeconds)
    : session_(session), label_(std::move(label)), noPlayer_(std::move(noPlayer)), stepSeconds_(stepSeconds) {}

bool HostScript::Step(double now) {
    // Once over, further calls keep returning true, so the session can go on to its next script.
    if (over_) return true;
    if (g_pGamePlayer == nullptr) {
        session_.fail(noPlayer_);
        return over_ = true;
    }
    if (at_ >= steps_.size()) {
        session_.trace("%s: REACHED", label_.c_str());
        return over_ = true;
    }
    Step_t& step = steps_[at_];
    if (!started_) {
        started_ = true;
        startedAt_ = now;
        startedWall_ = session_.wall();
        step.start();
        return false;
    }
    // Tested before the time budget, so an answer that arrives in the last frame still counts. A
    // step takes at least two calls, one to start and one to test.
    if (step.done()) {
        step.report();
        ++at_;
        started_ = false;
        return false;
    }
    // The budget is in the frames' seconds; the wall clock only ends a step
    // whose frames have stopped coming.
    if (now - startedAt_ > stepSeconds_ || session_.wall() - startedWall_ > stepSeconds_ * HostSession::kWallCeiling) {
        session_.fail("no answer to the step: " + step.name);
        return over_ = true;
    }
    return false;
}

void HostScript::GiveScreens(HostSession& session, Main* main) {
    // Does nothing when Main already has its panel, so several scripts may ask for the screens in
    // one session.
    if (main == nullptr || main->GetMainPanel() != nullptr) return;
    // The scene layer makes its three views when it joins the scene.
    GameSceneLayer* layer = GameSceneLayer::create();
    main->addChild(layer, 10);
    main->SetSceneLayer(layer);
    if (ChinaMap* map = layer->GetMapLayer()) map->InitShow();
    MainPanel* panel = MainPanel::create();
    main->addChild(panel, 20);
    main->SetMainPanel(panel);
    session.trace("screens: the host gives the client its views and UI root");
}

HostScript::Step_t HostScript::ScreensStep(Main* main) {
    return {"screens", [this, main] { EnsureScreens(main); }, [] { return g_pTitleInfoPanel != nullptr; }, [] {}};
}

namespace {
MyMsgBox* Box() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }
bool NoticeOnTop(MyMsgBox* box) {
    return box != nullptr && !box->GetStack().empty() && box->GetStack().back()->type < MyMsgBox::kTypeNonClose;
}
}  // namespace

// A wait box anywhere in the stack counts, even beneath a notice.
bool HostScript::Quiet() {
    MyMsgBox* box = Box();
    if (box == nullptr) return true;
    for (MyMsgBox::BoxInfo_t* entry : box->GetStack())
        if (entry != nullptr && entry->type >= MyMsgBox::kTypeNonClose) return false;
    return true;
}

void HostScript::Yes() {
    if (NoticeOnTop(Box())) Box()->OnClickBtn0(nullptr);
}

bool HostScript::CloseBoxes() {
    bool closed = false;
    // Stops at a wait box, which belongs to a request still open.
    for (MyMsgBox* box = Box(); NoticeOnTop(box); closed = true) box->SetShow(false, true);
    return closed;
}
