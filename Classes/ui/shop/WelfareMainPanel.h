#pragma once
// WelfareMainPanel: the welfare screen "福利" with five tabs: the weekly
// seven-day sign-in with make-up signing, VIP level and the VIP gift shop,
// today's recharge and the daily recharge gift shop, the month and week
// cards, and the first-recharge offer (only while the player has never
// recharged). A tab's requests lock the tab headers until an answer
// refreshes the screen. Made on every opening, destroyed on every close;
// it keeps the server's welfare notices it was sent.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/common/TabToggle.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class CGMonthAndWeekCardNotice;
class CGRechargeDailyBuyNumRes;
class CGSevenDaysNotice;
class CGTotalNumAndVipNotice;
class CGVipGiftNumRes;
class MyButton;
class MyMenu;
class MyLabelTTF;
class MyPageList;
class PageBar;
class PropPopup;
class TopListData;
struct StaticAwardBean;
struct StaticTrainBean;

class WelfareMainPanel : public FlyPanel, public ICellCreator {
public:
    enum Tab { kSign = 0, kVip = 1, kDailyRecharge = 2, kCards = 3, kFirstRecharge = 4, kTabCount = 5 };
    // The price of a make-up signing in gems.
    static constexpr int kFillSignPrice = 28;

    static WelfareMainPanel* create();
    WelfareMainPanel() = default;
    ~WelfareMainPanel() override;
    bool init() override;
    void onEnter() override;

    // The sign-in tab and its requests, and the totals; nothing when shown.
    void OnShow();
    void OnHide();

    // Server answers, kept by the panel (the previous one is deleted).
    void setSignNotice(CGSevenDaysNotice* notice);
    void setCardNotice(CGMonthAndWeekCardNotice* notice);
    void setTotalAndVipNotice(CGTotalNumAndVipNotice* notice);
    void setVipGiftNum(CGVipGiftNumRes* res);
    void setRechargeDailyBuyNum(CGRechargeDailyBuyNumRes* res);
    void onBuyVipGift(int goodsId, int week);
    void onBuyRechargeDailyGift(int goodsId);

    // Read by the shop cards.
    int getVipLv() const;
    int getVipGiftNum(int goodsId) const;
    int getRechargeDailyGiftNum(int goodsId) const;
    bool checkRechargeDailyGoodsCanBuy(int need) const;
    void ShowTrainPropInfo(StaticTrainBean* train, float cardX, float cardY, bool flag);
    // The touch handler of every menu of the panel: hides the properties.
    void OnClickMenu(engine::Ref* menu);
    // A sign-in day's award: the first row of its award group (null when
    // the group has none).
    static StaticAwardBean* getStaticAward(int group);

    // Tab headers.
    void OnClickTopSign(engine::Ref* sender);
    void OnClickTopVip(engine::Ref* sender);
    void OnClickTopDailyGem(engine::Ref* sender);
    void OnClickTopCard(engine::Ref* sender);
    void OnClickTopFirstGem(engine::Ref* sender);
    // Buttons.
    void OnClickClose(engine::Ref* sender);
    void OnClickRecharge(engine::Ref* sender);
    void OnClickSign(engine::Ref* sender);
    void OnClickFillSign(engine::Ref* sender);
    void doFillSign(engine::Ref* sender);
    void OnClickBuyMonthCard(engine::Ref* sender);
    void OnClickBuyWeekCard(engine::Ref* sender);
    void doBuyCard(engine::Ref* sender);
    void OnClickGetMonth(engine::Ref* sender);
    void OnClickGetWeek(engine::Ref* sender);
    void OnClickVipLog(engine::Ref* sender);
    void OnClickVipRule(engine::Ref* sender);
    void OnClickDailyLog(engine::Ref* sender);
    void OnClickDailyRule(engine::Ref* sender);

    ICellRenderer* Create() override;

    int GetCurrentTab() const { return m_iCurrentTab; }
    bool IsRequestPending() const { return m_bRequestPending; }
    TabToggle& GetTab(int tab) { return m_aTabs[tab]; }
    MyButton* GetRechargeButton() const { return m_pRecharge; }
    MyButton* GetCloseButton() const { return m_pClose; }
    engine::Node* GetNode(int tab) const { return m_aNodes[tab]; }
    engine::Node* GetStamp(int day) const;
    MyButton* GetSignButton() const { return m_pSign; }
    MyButton* GetFillSignButton() const { return m_pFillSign; }
    MyLabelTTF* GetVipLevelLabel() const { return m_pVipLevel; }
    MyLabelTTF* GetVipWeekLabel() const { return m_pVipWeek; }
    MyLabelTTF* GetTodayRechargeLabel() const { return m_pTodayRecharge; }
    MyPageList* GetVipGiftList() const { return m_pVipList; }
    MyPageList* GetDailyGiftList() const { return m_pDailyList; }
    PageBar* GetVipPageBar() const { return m_pVipBar; }
    PropPopup* GetPropPopup() const { return m_pProp; }
    PageBar* GetDailyPageBar() const { return m_pDailyBar; }
    MyButton* GetMonthGetButton() const { return m_pMonthGet; }
    MyButton* GetWeekGetButton() const { return m_pWeekGet; }
    MyLabelTTF* GetMonthEndLabel() const { return m_pMonthEnd; }
    MyLabelTTF* GetWeekEndLabel() const { return m_pWeekEnd; }
    int GetVipGiftWeek() const { return m_iVipGiftWeek; }
    // The texts of the sign-in days (empty for a day without a row).
    std::string GetDayText(int day) const;

private:
    void WatchMenu(MyMenu* menu);
    void Build();
    void OnTopTab(int tab, engine::Ref* sender);
    void SendMsg();
    void Unselected();
    void reFresh();
    engine::Node* initNode(int tab);
    void initSignNode();
    void initVipNode();
    void initDailyGemNode();
    void initCardNode();
    void initFirstNode();
    void BuildSignDays();
    void freshVipGoodsList();
    void freshRechargeDailyGoodsList();
    void OnPageTurned();
    MyPageList* ShopList(engine::Node* node, PageBar** bar, engine::MenuHandler log, engine::MenuHandler rule,
                         MyLabelTTF** topLabel, const char* topText, const engine::Size& topBox);
    int64_t Now() const;

    bool m_bBuiltOnce = false;
    int m_iCurrentTab = kSign;
    bool m_bRequestPending = false;
    TabToggle m_aTabs[kTabCount];
    MyButton* m_pRecharge = nullptr;
    MyButton* m_pClose = nullptr;
    PropPopup* m_pProp = nullptr;
    engine::Node* m_aNodes[kTabCount] = {};
    std::map<int, engine::Node*> m_mapStamps;
    std::map<int, MyLabelTTF*> m_mapDayTexts;
    MyButton* m_pSign = nullptr;
    MyButton* m_pFillSign = nullptr;
    MyPageList* m_pVipList = nullptr;
    MyPageList* m_pDailyList = nullptr;
    PageBar* m_pVipBar = nullptr;
    PageBar* m_pDailyBar = nullptr;
    MyLabelTTF* m_pVipLevel = nullptr;
    MyLabelTTF* m_pVipWeek = nullptr;
    MyLabelTTF* m_pTodayRecharge = nullptr;
    std::map<int, int> m_mapVipCounts;
    std::map<int, int> m_mapDailyCounts;
    int m_iVipGiftWeek = 0;
    int m_iTodayRechargeScore = 0;
    int64_t m_llDailyBuyEndTm = 0;
    int m_iDailyShopRound = 0;
    std::vector<std::unique_ptr<TopListData>> m_vVipItems;
    std::vector<std::unique_ptr<TopListData>> m_vDailyItems;
    int m_iCardKind = 0;
    MyButton* m_pMonthGet = nullptr;
    MyButton* m_pWeekGet = nullptr;
    MyLabelTTF* m_pMonthEnd = nullptr;
    MyLabelTTF* m_pWeekEnd = nullptr;
    std::unique_ptr<CGSevenDaysNotice> m_pSignNotice;
    std::unique_ptr<CGTotalNumAndVipNotice> m_pTotalNotice;
    std::unique_ptr<CGMonthAndWeekCardNotice> m_pCardNotice;
};
