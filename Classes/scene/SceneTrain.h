#pragma once
// SceneTrain: the picture of one train: the locomotive, its carriages,
// seats, the driver (a captain or the default driver), lights and effects,
// and the loaded goods seated in its passenger and cargo places; for
// another player's train a name plate with an avatar. It stands at the
// platform ("stop", touchable), runs in the running view ("run"), or shows
// a train type as a small icon in list cells (no effects, driver, updates
// or touches). Anchor points come from the position tables, y downwards.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ModelRef.h"
#include "scene/Geometry.h"
#include "scene/Layer.h"
#include "util/PosMgr.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine
class AvatarLoader;
class GoodsData;
class MyLabelTTF;
class SceneStationGoods;
class TrainData;
struct StaticGoodsBean;

class SceneTrain : public engine::Layer {
public:
    static constexpr float kIconScale = 0.385f;

    // Null for a null action.
    static SceneTrain* create(int typeId, const char* action, int carriages);
    void MyInit(int typeId, const char* action, int carriages);
    ~SceneTrain() override;

    void onEnter() override;
    void update(float dt) override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // Binds a train of the picture's type and seats its loaded batches; a
    // train of another type is ignored.
    void SetCurTD(TrainData* train);
    void loadCaptain();
    void SetCanTouch(bool on) { m_bCanTouch = on; }
    void SetIsIcon(bool on) { m_bIcon = on; }
    bool GetIsIcon() const { return m_bIcon; }
    // Scales the icon to fit the box (0.385 when it fits at that scale).
    void SetIconSize(const engine::Size& box);
    void MySetOpacity(unsigned char opacity);
    void SetTrainNamePlayerId(int playerId) { m_iNamePlayerId = playerId; }
    int GetTrainNamePlayerId() const { return m_iNamePlayerId; }
    void ShowTrainName();
    // The first free place of the sub type; null when all are taken.
    PosTrainPoint_t* GetPlace(int subType);
    int GetPersionLoadNum() const;
    int GetCargoLoadNum() const;
    void GenFakeGoods();
    void ClearFakeGoods();
    void UnLoadAllFakeGoods();
    void OnClickCaptain(engine::Ref* sender);
    // The head info of the plate's owner arrived.
    void OnPhileOk(engine::Node* node, void* data);
    void ShowStar() {}
    void LoadGoods(SceneStationGoods* figure);
    void UnLoadGoods(SceneStationGoods* figure);
    void showAllCarriage();

    int GetTypeId() const { return m_iType; }
    const char* GetAction() const { return m_pAction; }
    TrainData* GetCurTD() const { return m_train.Get(); }
    const engine::Vec2& GetTrainPos() const { return m_pos.body; }

    // What shows, for the screens and tests that read it.
    engine::Node* GetPictureLayer() const { return m_pPicture; }
    engine::Node* GetGoodsNode() const { return m_pGoodsNode; }
    engine::Sprite* GetBody() const { return m_pBody; }
    engine::Node* GetDriver() const { return m_pDriver; }
    bool IsDriverVisible() const { return m_bDriverVisible; }
    const std::vector<engine::Sprite*>& GetCarriages() const { return m_vCarriages; }
    const std::vector<engine::Sprite*>& GetSeats() const { return m_vSeats; }
    const std::vector<PosTrainPoint_t>& GetPassengerPlaces() const { return m_vPassengers; }
    const std::vector<PosTrainPoint_t>& GetCargoPlaces() const { return m_vCargos; }
    const std::vector<StaticGoodsBean*>& GetFakePersons() const { return m_vFakePersons; }
    const std::vector<StaticGoodsBean*>& GetFakeCargos() const { return m_vFakeCargos; }
    float GetScrollRange() const { return m_fScrollRange; }
    bool HasPositions() const { return m_bHasPos; }
    MyLabelTTF* GetNameLabel() const { return m_pNameLabel; }
    MyLabelTTF* GetInfoLabel() const { return m_pInfoLabel; }
    AvatarLoader* GetAvatar() const { return m_pAvatar; }
    engine::ClippingNode* GetShine() const { return m_pShine; }
    int GetEffectCount() const { return m_iEffects; }

private:
    void EnsureBuilt();
    void InitEffect();
    void ClearPlaces();
    void SeatFakeGoods();
    engine::Node* ChildForTouch(const engine::Vec2& p) const;
    bool ShownViewVisible() const;
    static engine::Sprite* Picture(const std::string& path);

    int m_iType = 0;
    const char* m_pAction = nullptr;
    int m_iCarriages = 0;
    PosTrain_t m_pos;
    bool m_bHasPos = false;
    bool m_bBuilt = false;

    engine::Sprite* m_pBody = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Node* m_pGoodsNode = nullptr;
    std::vector<PosTrainPoint_t> m_vPassengers;
    std::vector<PosTrainPoint_t> m_vCargos;
    std::vector<engine::Sprite*> m_vCarriages;
    std::vector<engine::Sprite*> m_vSeats;
    int m_iCarriageStep = 0;
    engine::ClippingNode* m_pShine = nullptr;
    int m_iEffects = 0;

    TrainRef m_train;
    engine::Node* m_pDriver = nullptr;
    bool m_bDriverVisible = true;

    std::vector<StaticGoodsBean*> m_vFakePersons;
    std::vector<StaticGoodsBean*> m_vFakeCargos;
    std::vector<std::unique_ptr<GoodsData>> m_vFakeBatches;
    double m_dFakeSendDt = -1.0;
    bool m_bFakeDrawn = false;

    bool m_bCanTouch = false;
    bool m_bIcon = false;
    engine::Node* m_pTouched = nullptr;
    bool m_bDragging = false;
    float m_fScrollRange = 0.f;
    float m_fDragStartX = 0.f;
    float m_fDragMin = 0.f;
    float m_fDragMax = 0.f;

    int m_iNamePlayerId = INT_MIN;
    MyLabelTTF* m_pNameLabel = nullptr;
    AvatarLoader* m_pAvatar = nullptr;
    MyLabelTTF* m_pInfoLabel = nullptr;
};
