#pragma once
// The player's state beyond the main road on the screen test kit: a player
// past the tutorial with the HUD, static stations 1 北京, 2 天津, 3 上海,
// 5 武汉 (provinces 3, 3, 4, 5), events 1 advertising, 2 upgrade, 4 a
// friend's, 5 target-station advertising, and provinces 3 and 4 next to
// 5 and 6. Helpers file stations and trains and type into inputs.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "zel/net/msg/CGMsgs.h"

class MyInput;
class StationData;
class TrainData;

namespace opstest {

class OpsFixture : public testkit::ScreenTest {
protected:
    void SetUp() override;

    CGPlayerInfoNotice* Info() const { return player()->GetPlayerInfo(); }
    // Files owned stations (level 1), the first one current.
    void OwnStations(const std::vector<int>& ids);
    // Files a train of type 10 (in or out of service) standing at src.
    TrainData* AddTrain(int id, int src, int inService = 1, int group = 0, const std::string& name = "");
    // Closes the box on top.
    void CloseBox();
    // Types the text into the input as the keyboard would (refused
    // characters are dropped by the input).
    static void Type(MyInput* input, const std::string& text);
    // The box on top shows this text.
    bool BoxShows(const std::string& text) const;
    // A one-field answer.
    template <class R>
    void Answer(int res) {
        R r;
        r.SetRes(static_cast<short>(res));
        Reply(r);
    }
};

}  // namespace opstest
