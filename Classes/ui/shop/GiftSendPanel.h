#pragma once
// GiftSendPanel: the small pop-up of a gift shop's "赠送": the player types
// the company number that receives the goods (his own buys it for himself),
// confirms behind the lock code, and the buy request of the shop goes out.
#include <string>

#include "scene/Layer.h"

class MyInput;

class GiftSendPanel : public engine::Layer {
public:
    static GiftSendPanel* create();
    GiftSendPanel() = default;
    ~GiftSendPanel() override = default;

    bool init() override;
    void onEnter() override;

    void onShow(int goodsId, int shopKind);
    void doClose();
    void onClickSend(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    // The confirmed purchase (after the lock code).
    // "是" of the send question: the lock code first, then DoSend.
    void DoSend0(engine::Ref* sender);
    void DoSend(engine::Ref* sender);

    MyInput* GetInput() const { return m_pCompanyInput; }
    int GetGoodsId() const { return m_iGoodsId; }
    int GetShopKind() const { return m_iShopKind; }
    int GetReceiverId() const { return m_iReceiverId; }

    static const char* const kPlaceholder;

private:
    MyInput* m_pCompanyInput = nullptr;
    int m_iGoodsId = 0;
    int m_iShopKind = 0;
    int m_iReceiverId = 0;
    bool m_bBuilt = false;
};
