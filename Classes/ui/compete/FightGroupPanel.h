/*
 * Declares the team window, which is both the layer on screen and the maker of cells for its match
 * list. Outside code calls OnShow or Fresh to redraw it from the manager's data, while clicks and
 * confirmed questions come in through the OnClick and Do methods. The controls are created late,
 * so the getters that return them give null until the first onEnter or FreshInfo.
 */
#pragma once
// FightGroupPanel: the own fight team's window: the team page with its
// members, this round's match and the honour shop.
#include <cstdint>
#include <string>

#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class AvatarLoader;
class FightGroupShopListUI;
class MyButton;
class MyInput;
class MyLabelTTF;
class MyPageList;
class PageBar;
class PropPopup;
class TabGroup;
struct StaticTrainBean;

// The child controls are plain pointers that the scene tree keeps alive; the destructor only
// withdraws this panel's player-data callbacks.
class FightGroupPanel : public engine::Layer, public ICellCreator {
public:
    // The values are the positions in which Build adds the tabs, so both orders must change
    // together.
    enum Tab { kHome = 0, kRound = 1, kShop = 2 };

    static FightGroupPanel* create();
    FightGroupPanel() = default;
    ~FightGroupPanel() override;
    bool init() override;
    void onEnter() override;
    // Supplies the match list with a new cell when it asks for one.
    ICellRenderer* Create() override;

    void OnShow();
    void Fresh(bool full);
    // Builds the window first if needed, so it may be called before the panel enters the scene.
    void FreshInfo();
    // Needs Build to have run, since it uses the list and the page bar directly once there is
    // data.
    void FreshRound();
    void FreshShop(bool keepPage);
    void ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart);
    void HideTrainPropInfo();
    PropPopup* GetPropPopup() const { return propPopup; }

    // The start of a season's day: the start time + (season x 16 + day) days.
    static int64_t getFightGroupTm(int season, int day);
    // "第%d轮" for rounds 0 to 13, "停赛休息日" after.
    static std::string getFightGroupRoundTxt();

    void OnClickInvite(engine::Ref* sender);
    void OnClickLeave(engine::Ref* sender);
    void DoLeave(engine::Ref* sender);
    void OnClickKick2(engine::Ref* sender);
    void DoKick2(engine::Ref* sender);
    void OnClickKick3(engine::Ref* sender);
    void DoKick3(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickTopList(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickRoundPrePage(engine::Ref* sender);
    void OnClickRoundNextPage(engine::Ref* sender);
    // Receives player data asked for in SetSlot; its signature is the one OptPhile is given.
    void OnPhileOk(engine::Node* node, void* data);

    int GetTab() const;
    // The tabs' handlers: each selects its tab as a tap on it does.
    void OnChgInfo(engine::Ref* sender = nullptr);
    void OnChgRound(engine::Ref* sender = nullptr);
    void OnChgShop(engine::Ref* sender = nullptr);
    TabGroup* GetTabs() const { return m_pTabs; }
    // Slots run from 0 to 2; both an empty slot and a bad index give 0.
    int GetMemberId(int slot) const { return slot >= 0 && slot < 3 ? memberIds[slot] : 0; }
    AvatarLoader* GetAvatar(int slot) const { return slot >= 0 && slot < 3 ? m_aAvatars[slot] : nullptr; }
    MyLabelTTF* GetLabel(const char* which) const;
    MyButton* GetInviteButton() const { return inviteButton; }
    MyButton* GetLeaveButton() const { return leaveButton; }
    // Only slots 1 and 2 have a button; slot 0 and any other number give null.
    MyButton* GetKickButton(int slot) const { return slot == 1 ? kickButton2 : slot == 2 ? kickButton3 : nullptr; }
    MyInput* GetInviteInput() const { return inviteInput; }
    MyPageList* GetRoundList() const { return roundList; }
    PageBar* GetRoundArrows() const { return m_pRoundBar; }
    FightGroupShopListUI* GetShopList() const { return shopList; }

private:
    // Creates every control once; m_pTabs tells whether that has happened.
    void Build();
    void OnTab(int index);
    // Keeps the held id, the alias text and the data request of a slot in step.
    void SetSlot(int slot, int playerId);
    void Kick(int slot);

    // Also serves as the mark that Build has run.
    TabGroup* m_pTabs = nullptr;
    engine::Node* homeLayer = nullptr;
    engine::Node* roundLayer = nullptr;
    engine::Node* shopLayer = nullptr;
    MyLabelTTF* teamNameLabel = nullptr;
    MyLabelTTF* gradeLabel = nullptr;
    MyLabelTTF* winLabel = nullptr;
    MyLabelTTF* loseLabel = nullptr;
    MyLabelTTF* rankLabel = nullptr;
    MyLabelTTF* teamScoreLabel = nullptr;
    MyLabelTTF* myScoreLabel = nullptr;
    MyLabelTTF* todayLabel = nullptr;
    MyLabelTTF* seasonLabel = nullptr;
    AvatarLoader* m_aAvatars[3] = {nullptr, nullptr, nullptr};
    MyLabelTTF* m_aAliases[3] = {nullptr, nullptr, nullptr};
    // The ids now drawn, 0 for none. A positive id is one whose callback has to be removed before
    // it is replaced.
    int memberIds[3] = {0, 0, 0};
    MyInput* inviteInput = nullptr;
    MyButton* inviteButton = nullptr;
    MyButton* leaveButton = nullptr;
    MyButton* kickButton2 = nullptr;
    MyButton* kickButton3 = nullptr;
    MyPageList* roundList = nullptr;
    PageBar* m_pRoundBar = nullptr;
    FightGroupShopListUI* shopList = nullptr;
    PropPopup* propPopup = nullptr;
    // Set at the first look at the round tab, so page 1 is requested once and later visits keep
    // their page.
    bool roundLoaded = false;
    // Set by the first FreshShop; until then, opening the shop tab also asks for the purchase log.
    bool shopLoaded = false;
};
