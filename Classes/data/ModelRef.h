#pragma once
// A model named by its id, for panels to keep between frames instead of a
// pointer: the model is looked up in the current player each time it is
// used, so after a rebuilt player (the end of the tutorial, a relogin) or a
// train sold meanwhile the panel gets null or the new player's model, never
// a freed one.
//
//   TrainRef m_train;                 // in the panel
//   m_train.Set(train->GetTrainID()); // when shown
//   if (TrainData* t = m_train.Get()) ...   // every later use
#include "data/GamePlayer.h"

template <class T, T* (GamePlayer::*Find)(int) const>
class ModelRef {
public:
    ModelRef() = default;
    explicit ModelRef(int id) : m_iId(id) {}

    void Set(int id) { m_iId = id; }
    void Clear() { m_iId = -1; }
    int GetId() const { return m_iId; }
    bool IsSet() const { return m_iId >= 0; }
    // The current player's model of that id; null without a player or such a model.
    T* Get() const { return m_iId >= 0 && g_pGamePlayer != nullptr ? (g_pGamePlayer->*Find)(m_iId) : nullptr; }

private:
    int m_iId = -1;
};

class TrainData;
class StationData;
using TrainRef = ModelRef<TrainData, &GamePlayer::GetTrainDataByID>;
using StationRef = ModelRef<StationData, &GamePlayer::GetStationDataByID>;
