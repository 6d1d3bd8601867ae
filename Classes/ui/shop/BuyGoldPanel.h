/*
 * Declares a fly-in panel that also acts as the cell creator of its own recharge list. Callers
 * open it with OnShow and pass on later changes through the refresh methods and the two recharge
 * reply methods, while the click handlers are bound to its buttons. The widgets are created by
 * Build and belong to the node tree; the pointers here only borrow them and are null until then.
 * The recharge items are different: the panel owns them itself.
 */
#pragma once
// BuyGoldPanel: the shop window "宝石点卷电池": gems bought through the
// platform, points, gold, crystals with the driver card, and the recharge
// gift shop "返利" of the current recharge round. Made once at start-up and
// kept until logout.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/TopListData.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class CGRechargeShopRes;
class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class PropPopup;
class TabGroup;
struct StaticTrainBean;

class BuyGoldPanel : public FlyPanel, public ICellCreator {
public:
    static BuyGoldPanel* create();
    BuyGoldPanel() = default;
    ~BuyGoldPanel() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    ICellRenderer* Create() override;

    // type BG_PANEL_TYPE_*; page hint 2 opens the gem tab on its second page.
    void OnShow(int type, int pageHint);
    void OnHide();
    void ShowPanel(int type);
    void RefreshGerms();
    void RefreshCrystal();
    void CheckHalfPrice();
    void OnAppStoreRefreshOk();
    void RrefreshArrowBtnStatus();

    // The recharge gift shop.
    void setRechargeShopInfo(CGRechargeShopRes* reply);
    // endTm is on the same clock as Func::GetServerTm, against which it is compared.
    void onBuyRechargeGoods(int goodsId, bool bought, int score, int round, int64_t endTm);
    void freshRechargeShopList(bool firstPage);
    bool checkRechargeGoodsCanBuy(int needScore, int goodsId, int unused) const;
    int getRechargeGoodsBuyNum(int goodsId) const;
    void ShowTrainPropInfo(StaticTrainBean* row, float x, float y, bool isPart);

    void OnTab(int index);
    void OnClickBuy(engine::Ref* sender);
    void DoThirdBuy(engine::Ref* sender);
    void OnClickOrder(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickLog(engine::Ref* sender);
    void OnClickPre(engine::Ref* sender);
    void OnClickNext(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    // The touch handler of every menu of the window: hides the properties.
    void OnClickMenu(engine::Ref* menu);
    PropPopup* GetPropPopup() const { return m_pTrainPropPop; }

    // What the screen shows, for its tests.
    int GetShownType() const { return m_iShownType; }
    // How many times OnShow ran.
    int GetShowCount() const { return m_iShowCount; }
    bool IsGemPage2() const;
    bool IsOtherPage2() const;
    bool IsStoreWaiting() const;
    bool IsRechargeTabShown() const;
    bool IsHalfPriceShown(int commodityId) const;
    MyButton* GetBuyButton(int commodityId) const;
    MyPageList* GetRechargeList() const { return m_pRechargeList; }
    PageBar* GetBar() const { return m_pBar; }
    TabGroup* GetTabs() const { return m_pTabs; }
    MyButton* GetOrderButton() const { return m_pOrderButton; }
    int GetRechargeRound() const { return m_iRechargeRound; }
    int GetRechargeScore() const { return m_iRechargeScore; }

private:
    void Build();
    engine::Node* Page(engine::Node* parent, bool visible);
    // slot must be 0 to 3, as it indexes the four places of the grid without a check.
    void AddCard(engine::Node* page, int commodityId, int slot, int icons, const char* picture, bool gem);
    void SetGemTexts();
    bool IsVisible(engine::Node* node) const;

    // Also serves as the mark that the window is built, so it must not be set anywhere but in
    // Build.
    engine::Node* m_pTokenPage = nullptr;
    engine::Node* m_pGoldPage = nullptr;
    engine::Node* m_pGemPage = nullptr;
    // The two gem pages take turns; both are hidden when the wait for the platform's products
    // begins.
    engine::Node* m_pGemPage1 = nullptr;
    engine::Node* m_pGemPage2 = nullptr;
    engine::Node* m_pOtherPage = nullptr;
    engine::Node* m_pOtherPage1 = nullptr;
    engine::Node* m_pOtherPage2 = nullptr;
    engine::Node* m_pRechargeShopPage = nullptr;
    engine::Node* m_pStoreWaitNode = nullptr;
    MyLabelTTF* m_pGemLabel = nullptr;
    MyLabelTTF* m_pCrystalLabel = nullptr;
    engine::Node* m_pGemFrame = nullptr;
    MyLabelTTF* m_pTipLabel = nullptr;
    PageBar* m_pBar = nullptr;
    TabGroup* m_pTabs = nullptr;
    MyButton* m_pOrderButton = nullptr;
    PropPopup* m_pTrainPropPop = nullptr;
    MyPageList* m_pRechargeList = nullptr;
    MyLabelTTF* m_pRechargeTotalLabel = nullptr;
    MyLabelTTF* m_pRechargeEndLabel = nullptr;
    // Filled by AddCard, keyed by commodity id, across all card pages.
    std::map<int, MyButton*> m_mapBuyButtons;
    std::vector<MyMenu*> m_vMenus;
    // 0 until the first reply; selects the rows of the static table to list.
    int m_iRechargeRound = 0;
    int m_iRechargeScore = 0;
    int64_t m_iRechargeRoundEndTm = 0;
    // Bought count by goods id for the round held above; cleared when a purchase answer brings
    // another round.
    std::map<int, int> m_mapRechargeBoughtNum;
    // Owns what the list displays; the destructor empties it without touching the list.
    PageItems<TopListData> m_rechargeItems;
    // A one-time wish: 2 asks for the second gem page and is reset to 0 once fulfilled.
    int m_iGemPageWanted = 0;
    // Type of the page last shown, after unknown types were turned into the points type.
    int m_iShownType = 0;
    // Commodity awaiting confirmation, handed from OnClickBuy to DoThirdBuy; gems never pass
    // through it.
    int m_iPendingCoid = 0;
    int m_iShowCount = 0;
};
