#pragma once
// LadderClassUpgradePanel: the offer to skip to the next ladder class for
// vouchers (or gold), confirmed with "确定". The server decides whether
// the player can pay.
#include <cstdint>

#include "zel/control/FlyPanel.h"

class MyButton;
class MyLabelTTF;

enum {
    LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD = 0,
    LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN = 1,
};

class LadderClassUpgradePanel : public FlyPanel {
public:
    static LadderClassUpgradePanel* create();
    LadderClassUpgradePanel() = default;
    ~LadderClassUpgradePanel() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override { (void)dt; }

    void OnShow();
    void OnHide();
    void Refresh();
    void FreshLadderUpgradePanel(int coinType);
    void OnUpgradeByToken(engine::Ref* sender);
    void OnUpgradeByGold(engine::Ref* sender);
    void OnUpgrade(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // The price of one skip from the class, in the currency; 199999999
    // where no skip is sold.
    static int64_t Price(int matchClass, int coinType);

    int GetCoinType() const { return coinType; }
    MyLabelTTF* GetPriceLabel() const { return priceLabel; }
    MyLabelTTF* GetCurrencyLabel() const { return currencyLabel; }
    MyLabelTTF* GetTargetClassLabel() const { return targetClassLabel; }

private:
    int coinType = LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN;
    MyLabelTTF* priceLabel = nullptr;
    MyLabelTTF* currencyLabel = nullptr;
    MyLabelTTF* targetClassLabel = nullptr;
    MyButton* voucherButton = nullptr;
    MyButton* goldButton = nullptr;
};
