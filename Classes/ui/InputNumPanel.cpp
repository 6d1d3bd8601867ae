/*
 * Asks for a quantity and turns it into a sell, buy or assemble request. onShow stores what is
 * being counted and works out the maximum; the buttons then read the field into m_iCount, change
 * it and write it back. OK limits the count, asks for confirmation with ConfirmText, and the
 * answer arrives in doOk or doOk0, which send the request to the player object and close. The
 * type, id, extra and count stay in members through all of this, because the answers carry no data
 * of their own.
 */
#include "ui/InputNumPanel.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "data/TrainInstallData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/LeastPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The most that one purchase of trains or parts may ask for; selling and assembling are limited by
// what the player holds.
const int kBuyMax = 64;

// The pattern must take name, count and amount in that order, and a final %s exactly when unit is
// given. Text beyond 511 bytes is cut off.
std::string Fmt(const char* pattern, const char* name, int count, int amount, const char* unit) {
    char buf[512];
    if (unit != nullptr) {
        snprintf(buf, sizeof(buf), pattern, name, count, amount, unit);
    } else {
        snprintf(buf, sizeof(buf), pattern, name, count, amount);
    }
    return buf;
}

// For patterns whose only conversion is one %d.
std::string WithCount(const char* pattern, int count) {
    char buf[256];
    snprintf(buf, sizeof(buf), pattern, count);
    return buf;
}

// A null button passes through untouched, so Build can place each button inside the list and drop
// the missing ones afterwards.
MyButton* Place(MyButton* button, float x, float y, float scale) {
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    button->setScale(scale);
    return button;
}

}  // namespace

InputNumPanel* InputNumPanel::create() { return engine::createObject<InputNumPanel>(); }

bool InputNumPanel::init() {
    // The test hook of the least forms: a panel whose init fails.
    if (LeastForm::IsFailingInit("InputNumPanel")) return false;
    if (!engine::Layer::init()) return false;
    setName("InputNumPanel");
    return true;
}

// The panel is reused, so it enters the scene repeatedly but may build its children only once.
void InputNumPanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
}

void InputNumPanel::Build() {
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png")) {
        bg->setPosition(480.f, 320.f);
        addChild(bg);
    }
    m_pInput = MyInput::MyCreate("Arial", engine::Color3B(0, 0, 0), 20, "请输入数量", "shurukuang.jpg", true);
    if (m_pInput != nullptr) {
        m_pInput->setPosition(480.f, 320.f);
        m_pInput->SetWidthLimit(100.f);
        m_pInput->SetIsNumber(true);
        // Four characters allow up to 9999, well above kBuyMax, so the field alone does not
        // enforce the maximum; the button handlers do.
        m_pInput->SetCharLimit(4);
        m_pInput->SetDimensions(engine::Size(100.f, 30.f));
        addChild(m_pInput, 1);
        // onShow may have run before the field existed, when its ShowCount had nothing to write
        // to; this puts the current count in.
        ShowCount();
    }
    std::vector<engine::MenuItem*> buttons = {
        Place(MyButton::Fang3(this, engine::handler(&InputNumPanel::onClickLeft), "-", nullptr, 40), 390.f, 320.f, 1.f),
        Place(MyButton::Fang3(this, engine::handler(&InputNumPanel::onClickRight), "+", nullptr, 40), 570.f, 320.f, 1.f),
        Place(MyButton::Fang3(this, engine::handler(&InputNumPanel::onClickMax), "最大", nullptr, 20), 640.f, 320.f, 1.f),
        Place(MyButton::CIBRect(this, engine::handler(&InputNumPanel::onClickOK), "确定", 24), 480.f, 245.f, 0.83f),
        Place(MyButton::CIClose(this, engine::handler(&InputNumPanel::onClickClose)), 708.f, 420.f, 1.2f),
    };
    // Removes the buttons that could not be made, so that the menu receives real items only.
    buttons.erase(std::remove(buttons.begin(), buttons.end(), nullptr), buttons.end());
    if (MyMenu* menu = MyMenu::createWithArray(buttons)) {
        menu->setPosition(0.f, 0.f);
        addChild(menu, 5);
    }
    Func::AdjustPos(this, false);
}

// Depends on m_iType and m_iId, which must be set first. Without a player, or when the depot has
// no matching entry, the sell and assemble types give 0. A type with no limit of its own keeps the
// m_iMax already held.
int InputNumPanel::MaxOfType() const {
    GamePlayer* player = g_pGamePlayer;
    switch (m_iType) {
        case InputNum_Type_SellPart: {
            PartData* part = player != nullptr ? player->GetDepotData()->GetPartDataByItemInBagID(m_iId) : nullptr;
            return part != nullptr ? part->GetNumber() : 0;
        }
        case InputNum_Type_Sell_Material:
            return player != nullptr ? player->getMaterialNum(m_iId) : 0;
        case InputNum_Type_Part_Compose: {
            // The sets the slots complete: a class the train type does not
            // ask for limits nothing.
            TrainInstallData* state =
                player != nullptr ? player->GetDepotData()->GetTrainInstallDataByTrainTypeID(m_iId) : nullptr;
            return state != nullptr ? state->GetCanCompleteNum() : 0;
        }
        case InputNum_Type_BuyTrain:
        case InputNum_Type_BuyPart:
            return kBuyMax;
        default:
            return m_iMax;
    }
}

// Starts a new question on the reused panel. The field is reset before ShowCount writes the 1, and
// the maximum comes last because MaxOfType reads the type and id just stored. It is taken once per
// opening and is not refreshed while the panel stays open.
void InputNumPanel::onShow(int type, engine::Node* caller, int id, int extra) {
    setVisible(true);
    if (m_pInput != nullptr) m_pInput->Reset();
    m_iType = type;
    m_pCaller = caller;
    m_iId = id;
    m_iExtra = extra;
    m_iCount = 1;
    ShowCount();
    m_iMax = MaxOfType();
}

// The player may have typed since the last click, so m_iCount can be out of date until this has
// run. That is why "-", "+" and OK call it before they use the count.
bool InputNumPanel::checkNumCanChange() {
    std::string text;
    if (m_pInput != nullptr) m_pInput->GetContentStr(text);
    if (!text.empty()) {
        m_iCount = Func::myStoi(text);
        return true;
    }
    m_iCount = 1;
    ShowCount();
    return false;
}

// The opposite direction to checkNumCanChange: every change to m_iCount must be followed by this,
// or the next click reads the old number back from the field.
void InputNumPanel::ShowCount() {
    if (m_pInput != nullptr) m_pInput->setContentStr(std::to_string(m_iCount).c_str());
}

void InputNumPanel::onClickLeft(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // With an empty field the click only brings back the 1; no step is taken.
    if (!checkNumCanChange()) return;
    if (m_iCount <= 1) {
        m_iCount = 1;
    } else if (m_iCount > m_iMax) {
        // A typed number above the maximum steps down from the maximum, not from itself: 100 with
        // a maximum of 64 becomes 63. At a maximum of 1 or 0 there is no lower step, so the
        // maximum itself is used.
        m_iCount = m_iMax <= 1 ? m_iMax : m_iMax - 1;
    } else {
        --m_iCount;
    }
    ShowCount();
}

void InputNumPanel::onClickRight(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (!checkNumCanChange()) return;
    // Covers a typed 0 and the -1 of a text that is no number.
    if (m_iCount <= 0) {
        m_iCount = 1;
    } else if (m_iCount < m_iMax) {
        ++m_iCount;
    } else {
        // At or above the maximum the count settles on it: 64 stays 64, and a typed 100 drops to
        // 64.
        m_iCount = m_iMax;
    }
    ShowCount();
}

// The field is not read first, since whatever was typed is replaced.
void InputNumPanel::onClickMax(engine::Ref*) {
    SoundFactory::OnBtnClick();
    m_iCount = m_iMax;
    ShowCount();
}

// Uses the count as it stands, without limiting it, so onClickOK brings it into range before
// asking. Rows that cannot be found give an empty name and a price of 0.
std::string InputNumPanel::ConfirmText() const {
    switch (m_iType) {
        case InputNum_Type_SellPart: {
            PartData* part =
                g_pGamePlayer != nullptr ? g_pGamePlayer->GetDepotData()->GetPartDataByItemInBagID(m_iId) : nullptr;
            const StaticPartBean* row = part != nullptr ? part->GetSpb() : nullptr;
            const double value = row != nullptr ? row->TokenValue : 0;
            // The fraction is dropped once, after multiplying by the count. A TokenValue of 1
            // gives about 111.11 a piece, so ten pieces show 1111 and not 1110.
            const int gold = static_cast<int>(value * 500.0 / 4.5 * m_iCount);
            return Fmt("你确定要卖出“%s”吗？\n数量：%d\n获得：%d金币？", row != nullptr ? row->Name.c_str() : "",
                       m_iCount, gold, nullptr);
        }
        case InputNum_Type_Sell_Material:
            return WithCount("你确定要出售机车材料吗？\n数量：%d", m_iCount);
        case InputNum_Type_Part_Compose:
            return WithCount("你确定要合成机车材料吗？\n数量：%d", m_iCount);
        case InputNum_Type_BuyTrain: {
            const StaticTrainBean* row = StaticMgr::GetTrain(m_iId);
            const char* name = row != nullptr ? row->Name.c_str() : "";
            // A gem price above 0 wins over the token price. With TokenPrice 30 and a count of 3,
            // GemPrice 0 shows 90点券, while GemPrice 5 shows 15宝石.
            if (row == nullptr || row->GemPrice <= 0) {
                return Fmt("你确定要购买“%s”吗？\n数量：%d\n花费：%d%s", name, m_iCount,
                           m_iCount * (row != nullptr ? row->TokenPrice : 0), "点券");
            }
            return Fmt("你确定要购买“%s”吗？\n数量：%d\n花费：%d%s", name, m_iCount, m_iCount * row->GemPrice, "宝石");
        }
        case InputNum_Type_BuyPart: {
            // m_iExtra selects the table as well as the currency: at 0 or below the part's own
            // TokenValue is charged in 点券, otherwise it is the id of a commodity whose Price is in
            // 宝石.
            if (m_iExtra <= 0) {
                const StaticPartBean* row = StaticMgr::GetPart(m_iId);
                return Fmt("你确定要购买“%s”吗？\n数量：%d\n花费：%d%s", row != nullptr ? row->Name.c_str() : "",
                           m_iCount, m_iCount * (row != nullptr ? row->TokenValue : 0), "点券");
            }
            const StaticCommodityBean* row = StaticMgr::GetCommodity(m_iExtra);
            return Fmt("你确定要购买“%s”吗？\n数量：%d\n花费：%d%s", row != nullptr ? row->Name.c_str() : "", m_iCount,
                       m_iCount * (row != nullptr ? row->Price : 0), "宝石");
        }
        default:
            return std::string();
    }
}

// Checks the field, limits the count and opens the confirmation; no request is sent from here. An
// empty field gets the hint but now shows 1, so a second press goes on with 1.
void InputNumPanel::onClickOK(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (!checkNumCanChange() || m_iCount <= 0) {
        if (g_pMain != nullptr) g_pMain->ShowHudTxt("请输入数量");
        return;
    }
    // Typed numbers reach this point unlimited: 9999 trains become 64, and the field is updated so
    // that it agrees with the confirmation text.
    if (m_iCount > m_iMax) {
        m_iCount = m_iMax;
        ShowCount();
    }
    if (m_iType == InputNum_Type_ThirdBuy) return;
    // Only a train purchase has two positive answers, the whole train through doOk and its
    // materials through doOk0. The other types use doOk alone.
    if (m_iType == InputNum_Type_BuyTrain) {
        ConfirmStep::Ask(this, ConfirmText(), &InputNumPanel::doOk, "买整车", "买材料", &InputNumPanel::doOk0);
    } else {
        ConfirmStep::Ask(this, ConfirmText(), &InputNumPanel::doOk);
    }
}

// Assembling and buying send their request here and then close, even when there is no player to
// send it for. Selling leaves without closing, because doOk0 closes once it has run.
void InputNumPanel::doOk(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    switch (m_iType) {
        case InputNum_Type_SellPart:
        case InputNum_Type_Sell_Material:
            // The lock code first: doOk0 runs now, or after a right code.
            ConfirmStep::Guarded(this, &InputNumPanel::doOk0);
            return;
        case InputNum_Type_Part_Compose:
            if (player != nullptr) player->ReqInstallTrain(m_iId, m_iCount);
            break;
        case InputNum_Type_BuyTrain:
            // The final 0 marks the whole-train answer; doOk0 sends the same request with 1 for
            // materials.
            if (player != nullptr) player->ReqBuyTrain(m_iId, m_iCount, 0);
            break;
        case InputNum_Type_BuyPart:
            if (player != nullptr) player->ReqBuyPart(m_iId, m_iExtra, m_iCount);
            break;
        default:
            return;
    }
    doClose();
}

// Reached in two ways: from doOk for the two sell types, and directly as the second answer for a
// train. Any other type sends nothing and just closes.
void InputNumPanel::doOk0(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    if (player != nullptr) {
        switch (m_iType) {
            case InputNum_Type_SellPart: player->ReqSalePart(m_iId, m_iCount); break;
            case InputNum_Type_Sell_Material: player->reqSellMaterial(m_iId, m_iCount); break;
            case InputNum_Type_BuyTrain: player->ReqBuyTrain(m_iId, m_iCount, 1); break;
            default: break;
        }
    }
    doClose();
}

void InputNumPanel::onClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    doClose();
}

// Shared end of the close button and of the sent requests. The guard is declared first so that it
// spans the whole function, including the root's call, which hides this panel and receives the
// caller stored by onShow.
void InputNumPanel::doClose() {
    engine::CalleeGuard keep(this);
    if (m_pInput != nullptr) m_pInput->Reset();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideInputNumPanel(m_pCaller);
}
