#pragma once
// BuyGiftPanel: the gift packs "礼包": two value packs and three packs sold
// for a limited time, each bought for gems at most once per event. A
// limited pack's tab shows only until its end time. Made on every opening
// and freed on closing; opened by the start-up chain it goes on with the
// chain when closed.
#include <cstdint>

#include "zel/control/FlyPanel.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
class TabGroup;

class BuyGiftPanel : public FlyPanel {
public:
    static constexpr int kPacks = 5;
    // The commodity sold by each tab.
    static const int kCommodity[kPacks];

    static BuyGiftPanel* create();
    BuyGiftPanel() = default;
    ~BuyGiftPanel() override = default;

    bool init() override;
    void onEnter() override;

    void OnShow(int tab);
    void OnHide();
    // Tabs, pages, the selected pack's buy button and countdown, from the
    // server time and the player's bought states.
    void Fresh();
    // Opened by the start-up chain: closing it goes on with the chain.
    void SetNeedCheck(bool value) { m_bNeedCheck = value; }
    bool GetNeedCheck() const { return m_bNeedCheck; }

    void OnTab(int index);
    void OnClickBuy(engine::Ref* sender);
    void DoBuy(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // What the screen shows, for its tests.
    int GetSelectedPack() const { return m_iSelectedPack; }
    bool IsTabShown(int tab) const;
    bool IsPageShown(int tab) const;
    MyButton* GetBuyButton(int tab) const;
    // The countdown of limited pack 2..4; null for the value packs.
    MyLabelTTF* GetCountdown(int tab) const;
    TabGroup* GetTabs() const { return m_pTabs; }
    MyButton* GetCloseButton() const { return m_pClose; }

    // Whether the pack of the tab is bought, from the player's states.
    static bool IsBought(int tab);
    // ms left of limited pack 2..4 at now (0 for the value packs).
    static int64_t TimeLeft(int tab, int64_t now);

private:
    void Build();

    bool m_bBuilt = false;
    engine::Node* m_aPage[kPacks] = {};
    MyButton* m_aBuy[kPacks] = {};
    MyLabelTTF* m_aCountdown[kPacks] = {};
    TabGroup* m_pTabs = nullptr;
    MyButton* m_pClose = nullptr;
    bool m_bNeedCheck = false;
    int m_iSelectedPack = 0;
    int m_iPendingPack = -1;
};
