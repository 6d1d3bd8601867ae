#pragma once
// LotteryPanel: the lucky packs "幸运礼包". The player buys 1, 10 or 100
// packs with the currency of the running lottery; the server draws the
// prize and the ring marker moves onto it among the 18 prize slots that run
// clockwise around the prize picture, from the top-left. A slot whose
// prize is a train can be touched for the train's properties.
//
// While a draw is in flight the three buy buttons, the rule button and the
// close button are disabled; the reply, or the loss of the game
// connection, enables them again.
#include <cstdint>
#include <string>

#include "scene/Geometry.h"
#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class MyButton;
class MyLabelTTF;
class MyMenu;
class PartData;
struct StaticTrainBean;

class LotteryPanel : public FlyPanel {
public:
    static const int kSlotCount = 18;
    // Award group of slot 0; slot i shows group kFirstGroup + i.
    static const int kFirstGroup = 1500;
    // The daily count never reads above this.
    static const int kMaxToday = 20000;
    enum { OPEN_TOKEN = 1, OPEN_CRYSTAL = 2, OPEN_GEM = 3 };

    static LotteryPanel* create();
    LotteryPanel() = default;
    ~LotteryPanel() override = default;
    bool init() override;
    void onEnter() override;
    // Removed after closing (the fly-out cut short): it ends hidden.
    void onExit() override;
    // While a draw is in flight: a lost game connection ends it.
    void update(float dt) override;

    void OnShow();
    void OnHide();
    void Refresh();
    void RefreshActivity();
    // Every system announcement: nothing to redraw.
    void RefreshMsg() {}
    // The draw's reply: ok with the number of packs bought, or a failure.
    void RunLotteryOk(bool ok, int count);
    // The properties pop-up beside a prize icon at (x, y).
    void ShowTrainPropInfo(StaticTrainBean* row, float x, float y, PartData* part);

    void OnClickRun(engine::Ref* sender);
    void OnClickRunTen(engine::Ref* sender);
    void OnClickRun100(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickIcon(engine::Ref* sender);
    void OnMenuTouched(engine::Ref* menu);

    // Moves the 960 x 640 slot table by the offset Func::AdjustPos gives
    // the panel, once per run of the game: later buildings find it moved.
    static void InitIconPos();
    // Where slot i lies on this screen (the moved table).
    static engine::Vec2 IconPos(int slot);
    // The table back to the 960 x 640 layout, unmoved (a new screen size in
    // the same process: the tests).
    static void ForgetIconPos();
    // The slot of an award group; -1 outside the 18 slots.
    static int SlotOfGroup(int group);
    // The currency of an open type: "点卷", "红宝石", "宝石", else "未知".
    static const char* CurrencyName(int openType);
    // "您是否要花费%d%s兑换%d个礼包？" for the price of n packs.
    static std::string AskText(int openType, int64_t price, int n);
    // The first award of the group as the announcements write it; " " for
    // a group below 0.
    static std::string AwardText(int group);

    MyLabelTTF* GetAwardLabel() const { return m_pAwardLabel; }
    MyLabelTTF* GetCountLabel() const { return m_pCountLabel; }
    engine::Sprite* GetRingMarker() const { return m_pRingMarker; }
    engine::Sprite* GetTrainPropPop() const { return m_pTrainPropPop; }
    MyMenu* GetIconMenu() const { return m_pIconMenu; }
    int GetShownSlot() const { return m_iShownSlot; }
    bool IsRunning() const { return m_bRunning; }
    // The buy, rule and close buttons.
    MyButton* GetBuyButton(int n) const;
    MyButton* GetRuleButton() const { return m_pRuleButton; }
    MyButton* GetCloseButton() const { return m_pCloseButton; }

private:
    void Build();
    void AddIcons();
    void AskRun(int n);
    void DoRunOne(engine::Ref* box);
    void DoRunTen(engine::Ref* box);
    void DoRunHundred(engine::Ref* box);
    void Run(int n);
    void StartRun();
    void SetButtonsEnabled(bool on);
    void MoveMarker(int slot);

    MyLabelTTF* m_pAwardLabel = nullptr;
    MyLabelTTF* m_pCountLabel = nullptr;
    engine::Sprite* m_pRingMarker = nullptr;
    engine::Sprite* m_pTrainPropPop = nullptr;
    MyMenu* m_pMenu = nullptr;
    MyMenu* m_pIconMenu = nullptr;
    MyButton* m_pBuyOneButton = nullptr;
    MyButton* m_pBuyTenButton = nullptr;
    MyButton* m_pBuyHundredButton = nullptr;
    MyButton* m_pRuleButton = nullptr;
    MyButton* m_pCloseButton = nullptr;
    int m_iShownSlot = 3;
    bool m_bRunning = false;
};
