#pragma once
// CaptainWorkCellRenderer: a post of the depot, by its item's kind: a
// working driver (1), an empty post (2) or the card that buys a post (3);
// an unfilled place of the last page shows the post price as unknown. In
// driver-board mode a working driver's card appoints it to the train card's
// train.
#include "zel/control/ICellRenderer.h"

class CaptainData;
class MyButton;

class CaptainWorkCellRenderer : public ICellRenderer {
public:
    enum { kFlagDriver = 1, kFlagEmpty = 2, kFlagBuy = 3 };

    static CaptainWorkCellRenderer* create();
    CaptainWorkCellRenderer() = default;
    ~CaptainWorkCellRenderer() override = default;

    void SetData(int index, void* item) override;

    void OnClickThis(engine::Ref* sender);
    void OnClickSkill(engine::Ref* sender);
    void OnClickDismiss(engine::Ref* sender);
    void DoDismiss(engine::Ref* sender);
    void OnClickOffTrain(engine::Ref* sender);
    void OnClickCash(engine::Ref* sender);
    void DoCash(engine::Ref* sender);
    void OnBuyCapMax(engine::Ref* sender);

    CaptainData* GetCaptain() const { return m_pCaptain; }
    // "待岗" or "下车" of a working driver; null on other cards.
    MyButton* GetWorkButton() const { return m_pWorkButton; }

private:
    void ShowDriver(bool boardMode);
    void ShowPostPrice(const char* price);

    CaptainData* m_pCaptain = nullptr;
    MyButton* m_pWorkButton = nullptr;
};
