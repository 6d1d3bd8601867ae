#pragma once
// ChatLstElem: one card of the chat list: avatar and alias of the sender
// (from the head-info cache) and the line with its emoji.
#include <string>

#include "scene/Layer.h"

class AvatarLoader;
class CGChatNotice;

class ChatLstElem : public engine::Layer {
public:
    static ChatLstElem* create();
    ~ChatLstElem() override;
    void setData(const CGChatNotice* notice);
    void onEnter() override;
    void onPhileOk(engine::Node* node, void* data);
    AvatarLoader* GetAvatar() const { return m_pAvatar; }

private:
    bool m_bBuilt = false;
    int m_iSender = 0;
    std::string m_sContent;
    AvatarLoader* m_pAvatar = nullptr;
    bool m_bAsked = false;
};
