#pragma once
// TrainTipsUI: the load card at the top left of the station view. It shows
// the passengers and cargo on board of the train at the platform against
// its seats, and how many loaded batches are prestige, points and transit
// passengers; it is up only while that train carries something.
#include <cstdint>

#include "zel/control/FlyPanel.h"

class MyLabelTTF;
class TrainData;

class TrainTipsUI : public FlyPanel {
public:
    static TrainTipsUI* create() { return engine::createObject<TrainTipsUI>(); }
    TrainTipsUI() = default;
    ~TrainTipsUI() override = default;
    bool init() override;
    void onEnter() override;

    // Binds the train whose load the card shows (null: none), then refreshes.
    void setData(TrainData* train);
    void refresh();
    void onShow();
    void onHide();

    TrainData* GetTrain() const { return train; }
    MyLabelTTF* GetPersonLabel() const { return personLabel; }
    MyLabelTTF* GetCargoLabel() const { return cargoLabel; }
    MyLabelTTF* GetPrestigeLabel() const { return prestigeLabel; }
    MyLabelTTF* GetTokenLabel() const { return tokenLabel; }
    MyLabelTTF* GetTransitLabel() const { return transitLabel; }

private:
    void Build();

    bool built = false;
    TrainData* train = nullptr;
    uint16_t personSeats = 0;
    uint16_t cargoSeats = 0;
    MyLabelTTF* personLabel = nullptr;
    MyLabelTTF* cargoLabel = nullptr;
    MyLabelTTF* prestigeLabel = nullptr;
    MyLabelTTF* tokenLabel = nullptr;
    MyLabelTTF* transitLabel = nullptr;
};
