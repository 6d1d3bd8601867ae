#pragma once
// The game's modal message-box layer. Boxes sit on a stack: only the top
// box is visible, closing it reveals the one below, and boxes of type 10
// or more (sticky boxes, such as the wait box) stay on top of boxes opened
// after them and cannot be closed by their close button. The same layer
// queues the daily-city and fight-team invitations (one of each kind on
// screen at a time) and shows the level-up box.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "scene/Layer.h"

class MyMaskLayer;

// One queued daily-city invitation.
struct DailyCityInviter {
    int inviterId = 0;
    int8_t cityType = 0;
};

enum { DAILY_CITY_TYPE1 = 1, DAILY_CITY_TYPE2 = 2 };

class MyMsgBox : public engine::Layer {
public:
    // One box on the stack. The target of a node kind is retained while
    // the entry lives; a target that is no node (the game state) is held
    // unretained and must be dropped with DropTarget before it dies.
    class BoxInfo_t : public engine::Ref {
    public:
        BoxInfo_t();
        ~BoxInfo_t() override;
        void SetTarget(engine::Ref* target);
        engine::Ref* GetTarget() const { return target; }

        engine::Node* node = nullptr;
        int type = 0;
        engine::MenuHandler btn1Callback = nullptr;
        engine::MenuHandler btn0Callback = nullptr;
        // A wait box not made yet (it waits below a sticky box): its text.
        // Its node is null until it shows.
        bool deferred = false;
        std::string deferredText;

    private:
        friend class MyMsgBox;
        engine::Ref* target = nullptr;
        bool targetRetained = false;
    };

    enum { kTypeNormal = 0, kTypeNonClose = 10 };

    static MyMsgBox* create(bool noMask);

    MyMsgBox() = default;
    ~MyMsgBox() override;
    void update(float dt) override;
    void onEnter() override;

    void YesOrNo(engine::Ref* target, const char* text, engine::MenuHandler callbackA, engine::MenuHandler callbackB,
                 const char* caption0, const char* caption1, engine::Node* customNode);
    void Ok(engine::Ref* target, const char* text, engine::MenuHandler callback, const char* caption,
            engine::Node* customNode, float fontSize);
    void NonClose(const char* text);
    void TipsGuide(engine::Ref* target, const char* text, const char* picFrame, engine::MenuHandler callback,
                   const char* caption, float x, float y, float picX, float picY, bool hideButton);
    void ConTips(const char* line0, const char* line1, const char* line2, int kind, engine::MenuHandler ignored);

    void SetShow(bool show, bool deleteEntry);
    // Closes the box of that content node wherever it lies on the stack.
    void CloseBox(engine::Node* node) { CloseBoxOfNode(node); }
    bool GetShow() const { return m_bShow; }
    bool PushBox(BoxInfo_t* entry);
    static void InitBI(BoxInfo_t& entry);

    // Forgets the callbacks of every entry whose target is the object (the
    // object is going away).
    void DropTarget(engine::Ref* target);

    void OnClickBtn0(engine::Ref* sender);
    void OnClickBtn1(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickBuyToken(engine::Ref* sender);
    void OnClickBuyGold(engine::Ref* sender);
    void OnClickBuyGem(engine::Ref* sender);
    void OnClickBuyStationUseToken(engine::Ref* sender);
    void OnClickBuyGarageUseToken(engine::Ref* sender);
    void OnClickDetailInfo(engine::Ref* sender);

    // ---- invitations and level-up --------------------------------------
    void TipDailyCityInvite(int inviterId, int8_t cityType);
    void tryGetNextDailyCityInviter();
    void clearDailyCityInviteData();
    void onDailyCityInvitePhileOK(DailyCityInviter* inviter);
    void OnClickDailyCityInviteApply(engine::Ref* sender);
    void OnClickDailyCityInviteRefuse(engine::Ref* sender);
    // The close button of an invitation box: closes it without an answer
    // and frees the slot, so the next invitation of that kind may show.
    void OnClickDailyCityInviteClose(engine::Ref* sender);
    // For the answer's reply handler: closes the answered invitation box
    // (wherever it is on the stack) and nothing else.
    void CloseDailyCityAnswerBox();

    void TipFightGroupInvite(int inviterId);
    void tryGetNextFightGroupInviter();
    void onFightGroupPhileOK(int inviterId);
    void OnClickFightGroupnviteApply(engine::Ref* sender);
    void OnClickFightGroupnviteRefuse(engine::Ref* sender);
    void OnClickFightGroupInviteClose(engine::Ref* sender);
    void CloseFightGroupAnswerBox();

    void TipsLevelUp(int oldLevel, int newLevel);

    // ---- readers (tests and owners) ------------------------------------
    MyMaskLayer* GetMask() const { return m_pMask; }
    engine::Node* GetShownNode() const { return m_pShownNode; }
    const std::vector<BoxInfo_t*>& GetStack() const { return m_vStack; }
    const DailyCityInviter* GetCurDailyCityInviter() const { return m_pCurDailyCity; }
    size_t GetDailyCityQueueSize() const { return m_mDailyCity.size(); }
    int GetCurFightGroupInviter() const { return m_iCurFightGroup; }
    size_t GetFightGroupQueueSize() const { return m_mFightGroup.size(); }

private:
    void OpenBuyPanel(int tab);
    engine::Layer* NewContent(int z);
    // The content of a wait box ("请稍候……"): no button to close it.
    engine::Layer* MakeNonCloseContent(const char* text);
    void FinishBox(engine::Layer* content, int type, engine::Ref* target, engine::MenuHandler btn0,
                   engine::MenuHandler btn1, bool sound);
    void ShowInviteBox(const char* text, engine::MenuHandler apply, engine::MenuHandler refuse,
                       engine::MenuHandler close);
    // Removes the entry of the node from the stack (closing it when shown).
    void CloseBoxOfNode(engine::Node* node);
    // A box leaves the stack: forget it as an invitation box.
    void ForgetBox(engine::Node* node);
    void DailyCityAnswer(int join);
    void FightGroupAnswer(int join);
    // Closes the top box when it may be closed; true when it did.
    bool CloseTopByButton();

    MyMaskLayer* m_pMask = nullptr;
    engine::Node* m_pShownNode = nullptr;
    bool m_bShow = false;
    std::vector<BoxInfo_t*> m_vStack;
    bool m_bNoMask = false;
    std::map<int64_t, DailyCityInviter*> m_mDailyCity;
    DailyCityInviter* m_pCurDailyCity = nullptr;
    std::map<int, int> m_mFightGroup;
    int m_iCurFightGroup = 0;
    // The invitation boxes on screen and the answered ones awaiting their
    // reply (content nodes, compared by address only).
    engine::Node* m_pDailyCityBox = nullptr;
    engine::Node* m_pDailyCityAnswered = nullptr;
    engine::Node* m_pFightGroupBox = nullptr;
    std::deque<engine::Node*> m_dFightGroupAnswered;
};
