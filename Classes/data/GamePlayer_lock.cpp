// GamePlayer: the lock code. Guarded requests carry the code the player
// typed in the prompt, or the one the server accepted last; the code is
// never written to a log.
#include <cstdlib>

#include "app/Globals.h"
#include "data/GamePlayer_social.h"
#include "ui/LockPanel.h"
#include "util/Func.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"

using namespace social;

namespace {

const int kNoCode = 20000;
const int kCodeChanged = -1;

}  // namespace

bool GamePlayer::tryDoUnlock(engine::MenuHandler action, engine::Ref* target) {
    const CGPlayerInfoNotice* info = GetPlayerInfo();
    const bool hasLock = info != nullptr && info->GetHasLock() != 0;
    if (!hasLock || (m_iLockCode != kCodeChanged && m_iLockCode != kNoCode)) {
        if (m_iLockCode == kCodeChanged) m_iLockCode = kNoCode;
        m_bLockPromptShown = false;
        return false;
    }
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return false;
    engine::Node* prompt = engine::Node::create();
    MyLabelTTF* label = MyLabelTTF::createLT("请输入机车密码，1~4个数字", FN_HEITI, 20, engine::Size(423.f, 22.f), 1, 1);
    label->SetColor(engine::Color3B::black());
    label->setPosition(0.f, 40.f);
    prompt->addChild(label);
    MyInput* input = MyInput::MyCreate("Arial", engine::Color3B::black(), 20, "", "shurukuang.jpg", true);
    input->SetDimensions(engine::Size(423.f, 22.f));
    input->SetIsNumber(true);
    input->SetCharLimit(4);
    // The code is a secret: its digits show as stars while typed.
    input->SetIsSecret(true);
    input->setPosition(0.f, -20.f);
    prompt->addChild(input);
    // Kept past the box: "确定" closes the box before the action reads the
    // digits. The input gives the keyboard back when its box goes.
    input->retain();
    if (m_pKeyIpt != nullptr) m_pKeyIpt->release();
    m_pKeyIpt = input;
    box->YesOrNo(target, "", action, nullptr, "确定", "取消", prompt);
    m_bLockPromptShown = true;
    return true;
}

int GamePlayer::GetKeyIpt() const {
    std::string text;
    if (m_pKeyIpt != nullptr) m_pKeyIpt->GetContentStr(text);
    if (text.empty()) return kNoCode;
    // Digits only and at most four of them, as the input lets through; a
    // number as it was set ("0012" is 12).
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return kNoCode;
        code = code * 10 + (c - '0');
        if (code > 9999) return kNoCode;
    }
    return code;
}

int GamePlayer::GuardedKeyCode() const { return m_bLockPromptShown ? GetKeyIpt() : m_iLockCode; }

void GamePlayer::StoreAcceptedCode(int keyCode) { m_iLockCode = static_cast<unsigned short>(keyCode); }

void GamePlayer::ReqSetSecurePass(short oldPass, short newPass) {
    std::unique_ptr<CGSetSecurePassReq> req(new CGSetSecurePassReq());
    req->SetOldPass(oldPass);
    req->SetNewPass(newPass);
    SendBefore(*this, "CGSetSecurePassReq", std::move(req));
}

void GamePlayer::onMsgSetSecurePassRes(CGSetSecurePassRes* msg) {
    std::unique_ptr<CGSetSecurePassReq> req = Take<CGSetSecurePassReq>(*this, "CGSetSecurePassReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    m_iLockCode = kCodeChanged;
    if (CGPlayerInfoNotice* info = GetPlayerInfo()) info->SetHasLock(1);
    With(&MainPanel::GetLockPanel, [](LockPanel* p) { p->Refresh(); });
    Ok("密码修改成功");
}
