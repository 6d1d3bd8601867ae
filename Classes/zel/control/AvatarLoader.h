#pragma once
// Shows a player's head: a head picture scaled to a box, optionally a
// gender icon with the player's level on it, and the player's alias written
// into a label the screen owns. The picture is one of 23 built-in heads
// chosen from the player id; made-up ladder opponents get a head and a
// display name from a hash. A picture can also be fetched over HTTP and
// cached under its address.
#include <string>

#include "data/TaviUserInfo.h"
#include "scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace engine
class MyLabelTTF;

extern const char* _nameArray[];
extern const int _nameArrayLen;

class AvatarLoader : public engine::Node {
public:
    static const int kHeadCount = 23;

    static AvatarLoader* create();
    AvatarLoader() = default;
    ~AvatarLoader() override;

    void onEnter() override;
    void update(float dt) override;

    void Scale2(float width, float height);
    void SetAliasLabel(MyLabelTTF* label) { m_pAliasLabel = label; }
    MyLabelTTF* GetAliasLabel() const { return m_pAliasLabel; }
    void DoLoad(int playerId, const TaviUserInfo_t& info);
    void LoadRobotLadderHead(int a, int b);
    void ShowDefault(int playerId);
    void ShowHeadSp(engine::SpriteFrame* frame);
    const std::string& GetAlias();
    void HttpGetImg(const std::string& url);
    void OnHttpRequestImg(engine::HttpClient* client, engine::HttpResponse* response);

    // Head number 1..23 for a player id (any int).
    static int HeadNumberFor(int playerId);
    // Non-negative hash-derived index of a robot (a, b).
    static unsigned RobotKey(int a, int b);

    engine::Sprite* GetHead() const { return m_pHead; }
    engine::Node* GetHeadContainer() const { return m_pContainer; }
    engine::Sprite* GetGenderIcon() const { return m_pGender; }
    MyLabelTTF* GetLevelLabel() const { return m_pLevelLabel; }
    engine::Sprite* GetLoadingIcon() const { return m_pLoading; }
    int GetPlayerId() const { return m_iPlayerId; }

private:
    void EnsureContainer();

    float m_fHeadW = -1.f;
    float m_fHeadH = -1.f;
    float m_fBoxW = -1.f;
    float m_fBoxH = -1.f;
    std::string m_sAlias;
    MyLabelTTF* m_pAliasLabel = nullptr;
    MyLabelTTF* m_pLevelLabel = nullptr;
    engine::Sprite* m_pGender = nullptr;
    engine::Sprite* m_pHead = nullptr;
    engine::Node* m_pContainer = nullptr;
    engine::Sprite* m_pLoading = nullptr;
    int m_iPlayerId = 0;
};
