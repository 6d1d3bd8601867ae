#pragma once
// NewbieGuideMgr: the soft hints a player gets after the forced tutorial,
// below the newbie levels: short labels with a bouncing arrow or a ring
// that point at the next useful control (enter a station, load goods,
// depart, pick the destination, go to another station, buy a station, buy
// a train).
//
// One hint node per kind. Each CSG… call removes its own previous node and
// decides afresh; a hint is placed on the HUD's hint node or on the map's
// hint node, and a missing anchor (no HUD, no map, no marker) means no
// hint. Owned by GamePlayer.
#include "scene/Node.h"

class NewbieGuideMgr {
public:
    enum HintKind {
        HINT_LOAD_GOODS,
        HINT_ENTER_STATION,
        HINT_DEPART_FULL,
        HINT_TARGET_STATION,
        HINT_OTHER_STATION,
        HINT_WILL_BUY_STATION,
        HINT_BUY_STATION,
        HINT_WILL_BUY_TRAIN,
        HINT_COUNT,
    };

    NewbieGuideMgr();
    virtual ~NewbieGuideMgr();
    NewbieGuideMgr(const NewbieGuideMgr&) = delete;
    NewbieGuideMgr& operator=(const NewbieGuideMgr&) = delete;

    // Enter a station (map): the first owned station with a train, up to
    // level 5.
    void CSGFirstEnterGame();
    // Depart a full train (HUD, station mode); makes the depart button jump.
    void CSGWillDepotTrain();
    // Load goods onto the current train (HUD, station mode).
    void CSGLoadGoods();
    // Route planning: depart (enabled) or pick the destination city on the
    // map (not enabled).
    void CSGTargetStation(bool enabled);
    // Go to another station while a train is free (HUD, running mode).
    void CSGOtherStation();
    // Go and buy a station / a train while on main quest 4 / 29.
    void CSGWillBuyStation();
    void CSGWillBuyTrain();
    // On the map: every affordable station near an owned one.
    void CSGBuyStation();
    void CSGDepotTrain() {}
    // The player entered a station: the enter-station hint goes.
    void OnEnterStation();
    // Empties the map's hint node and forgets the enter-station hint.
    void ClearAllGuide();

    // The hint node of a kind, null when not shown.
    engine::Node* GetHintNode(HintKind kind) const { return m_aNode[kind]; }

    // A node with the text at (0, 129), a bouncing arrow at (0, 85) and a
    // ring at (0, 0).
    static engine::Node* CreateDownNode(const char* text);
    // The tutorial is passed, the level is below maxLevel and the HUD is in
    // that mode.
    static bool CheckLevelAndPanel(int maxLevel, int mode);
    // Removes node from parent when both exist and parent holds it.
    static void _TryRemoveNode(engine::Node* node, engine::Node* parent);

    // Where hints go (null without the HUD or the map).
    static engine::Node* HudHintNode();
    static engine::Node* MapHintNode();

    // Distance below which a station counts as near an owned one (map units).
    static constexpr float kNearStation = 301.f;

private:
    // Removes the kind's node from where it was placed and forgets it.
    void Remove(HintKind kind);
    // Places a new node of the kind on parent; returns it.
    engine::Node* Place(HintKind kind, engine::Node* node, engine::Node* parent, float x, float y);
    // Stops the depart button and puts it back in its place.
    static void ResetDepartButton();
    // Makes the depart button jump for ever.
    static void JumpDepartButton();
    // The first normal quest in progress is mission id, below its target.
    static bool OnMainQuest(int missionTypeId);

    engine::Node* m_aNode[HINT_COUNT] = {};
    engine::Node* m_aParent[HINT_COUNT] = {};
};
