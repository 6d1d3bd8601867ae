/*
 * Presents one province boss as a picture with a name, a progress text and a challenge button, all
 * built from a single static row. SetBossData has to run first: until then the labels and the
 * button are null and the later setters do nothing. A press on the button only asks for
 * confirmation in the shared message box; the yes answer then hands the row's province id to the
 * player object.
 */
#include "scene/Boss.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "scene/Engine.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

Boss* Boss::create() { return engine::createObject<Boss>(); }

bool Boss::init() {
    setContentSize(engine::Size(200, 200));
    return true;
}

// Keeps the row pointer itself, so the row must outlive this node. Children are added and none
// removed, which makes this a call for a fresh node. A null row is stored and leaves the marker
// empty.
void Boss::SetBossData(StaticProvinceNearBean* row) {
    m_pRow = row;
    if (row == nullptr) return;
    char frame[32];
    std::snprintf(frame, sizeof frame, "boss100_%d.png", row->BossPic);
    if (engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(frame)) {
        pic->setPosition(100.f, 105.f);
        addChild(pic, 1);
    }
    m_pBtn = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&Boss::OnClickChallenge));
    if (m_pBtn != nullptr) {
        m_pBtn->SetText("挑战", FN_HAIBAO, 20, 0);
        m_pBtn->setPosition(100.f, 30.f);
        m_pMenu = MyMenu::create({m_pBtn});
        m_pMenu->setPosition(0.f, 0.f);
        addChild(m_pMenu, 5);
    }
    m_pName = MyLabelTTF::create(row->Name.c_str(), FN_HAIBAO, 20);
    if (m_pName != nullptr) {
        m_pName->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        m_pName->setPosition(100.f, 165.f);
        addChild(m_pName, 5);
    }
    m_pProgress = MyLabelTTF::create("", FN_HAIBAO, 20);
    if (m_pProgress != nullptr) {
        m_pProgress->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        m_pProgress->setPosition(100.f, 45.f);
        addChild(m_pProgress, 5);
    }
}

// Takes the target from the first normal boss quest in processing: value 3 with Target 10 gives
// "3/10". With no such quest the label keeps its former text.
void Boss::SetProgress(int64_t value) {
    if (m_pProgress == nullptr || g_pGamePlayer == nullptr) return;
    std::vector<CGMissionListElement*> quests;
    g_pGamePlayer->GetNormalQuestVec(quests);
    for (CGMissionListElement* quest : quests) {
        StaticQuestBean* row = StaticMgr::GetQuest(quest->GetMissionTypeID());
        if (row == nullptr || quest->GetState() != QuestState_Processing || row->QuestType != QuestType_Normal ||
            row->SubType != QuestSubType_Boss)
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, value, static_cast<int64_t>(row->Target));
        m_pProgress->SetString(text);
        return;
    }
}

void Boss::HideChallengeBtn(bool show) {
    if (m_pBtn != nullptr) m_pBtn->setVisible(show);
}

void Boss::OnClickChallenge(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MyMsgBox* box = MsgBox();
    if (m_pRow == nullptr || box == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, "你是否要挑战%s？\n挑战成功后可以购买这个地区的车站", m_pRow->Name.c_str());
    box->YesOrNo(this, text, engine::handler(&Boss::DoChallenge), engine::handler(&Boss::DoCancel), "是", "否",
                 nullptr);
}

// Runs when the box is answered, later than the click, so player and row are tested again.
void Boss::DoChallenge(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr && m_pRow != nullptr) g_pGamePlayer->ReqSetWaitOpenProvince(m_pRow->ProvinceID);
}

void Boss::DoCancel(engine::Ref*) { SoundFactory::OnBtnClick(); }
