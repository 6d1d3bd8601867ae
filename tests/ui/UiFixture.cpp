/*
 * Prepares the shared game screen for the UI tests and turns its state into values that are easy
 * to compare. Set-up runs on top of the screen test kit and ends by discarding the frames sent so
 * far, so a test sees only its own traffic. The helpers read the live player and panel root on
 * each call and cache nothing.
 */
#include "UiFixture.h"

#include <algorithm>

#include "app/Main.h"
#include "ui/LeastPanel.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/net/msg/CGMsgs.h"

void UiFixture::SetUp() {
    testkit::ScreenTest::SetUp();
    sceneLayer = main->GetSceneLayer();
    SetLevel(20);
    (void)TakeSent();
}

void UiFixture::TearDown() {
    // The list of forms told to fail outlives a single test, so it is emptied here before the next
    // one builds its panels.
    LeastForm::SetFailingInit({});
    testkit::ScreenTest::TearDown();
}

void UiFixture::SetLevel(int level) {
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr) {
        g_pGamePlayer->GetPlayerInfo()->SetLevel(static_cast<uint16_t>(level));
    }
}

int UiFixture::SlotOf(const std::string& name) {
    for (int i = 0; i < MainPanel::kSlotCount; ++i) {
        if (name == MainPanel::GetRow(i).name) return i;
    }
    // An unknown name fails the test but does not stop it, so the caller still receives the
    // no-slot value.
    ADD_FAILURE() << "no panel " << name;
    return MainPanel::kSlot_None;
}

std::vector<std::string> UiFixture::Recorded() const {
    std::vector<std::string> out;
    if (g_pGamePlayer == nullptr) return out;
    for (const GamePlayer::SentReq& r : g_pGamePlayer->GetSentReqs()) {
        std::string s = r.name;
        if (!r.args.empty()) {
            s += '(';
            // A comma goes before each argument except the first, so the arguments 3 and 4 give
            // "(3,4)". A request without arguments keeps its bare name.
            for (size_t i = 0; i < r.args.size(); ++i) s += (i ? "," : "") + std::to_string(r.args[i]);
            s += ')';
        }
        out.push_back(s);
    }
    return out;
}

int UiFixture::MaskZ() const {
    MyMaskLayer* mask = panel->GetPopMask();
    return mask != nullptr && mask->isVisible() ? mask->getZOrder() : -1000;
}

bool UiFixture::Stacked(engine::Node* node) const {
    const auto& stack = panel->GetPopStack();
    return node != nullptr && std::find(stack.begin(), stack.end(), node) != stack.end();
}
