#pragma once
// A player past the tutorial on a game connection to a loopback server,
// with static stations, train types, levels and goods, the HUD, the event
// toasts and the station and running views in place. Requests the client
// sends are read back decoded; replies are handled on the next frame.
#include <memory>
#include <string>
#include <vector>

#include "Frames.h"
#include "GameConnFixture.h"
#include "zel/net/msg/CGMsgs.h"

class GamePlayer;
class GoodsData;
class RunScene;
class SceneStation;
class StationData;
class TitleInfoPanel;
class TrainData;

namespace datatest {

// Stations (id: map position; distances from station 1 in brackets):
// 1 北京 (0,0), 2 天津 (300,400) [500], 3 上海 (0,950) [950],
// 4 南京 (0,200) [200], 7 武汉 (0,600) [600], 12 广州 (0,1200) [1200].
// Train types: 10 和谐号 passengers 1020 (30 seats), cargo 0, comfort 500,
// range 2000, speed 200, weight 100, power 120; 11 货运号 passengers 1, cargo 2;
// 12 复兴号 passengers 2, cargo 2, comfort 0.
// A test's WriteTables runs again after these tables are written, so its
// own tables replace them.
// Goods types: 1 passengers, 2 cargo, 3 green passengers, 4 event cargo,
// 5 award passengers, 6 award passengers of a target refresh, 7 red cargo.
class TrainsFixture : public GameConnFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player info of the test player (level, points).
    CGPlayerInfoNotice* Info() const;
    // One frame: the connection is pumped, then the scene steps.
    void Frame();
    // The server answers; the reply is handled on the next frame.
    void Reply(MsgBean& res);

    // The box on top shows the text.
    bool Shows(const std::string& text) const;
    // The frames sent since the last call (keep-alives left out).
    using Sent_t = testkit::Frame;
    std::vector<Sent_t> Sent();
    static std::vector<int> Ids(const std::vector<Sent_t>& sent);
    // The first sent frame of that id decoded; null when none was sent.
    template <class M>
    std::unique_ptr<M> Decode(const std::vector<Sent_t>& sent, int id) {
        for (const Sent_t& s : sent) {
            if (s.id == id) return testkit::DecodeAs<M>(s);
        }
        return nullptr;
    }

    // Station list and train list as the server sends them.
    void SendStations(const std::vector<int>& ids);
    struct TrainPlan_t {
        int id = 1;
        int type = 10;
        int src = 1;
        int dest = 0;
        int inService = 1;
        int place = 0;
        int power = 100;
        std::vector<int> goods;  // goods ids of type 1 ending at `goodsEnd`
        int goodsEnd = 2;
        std::vector<int> way;
    };
    void SendTrains(const std::vector<TrainPlan_t>& trains);
    static CGItemListElement* Item(int id);
    static CGItemListElementTrain* Element(const TrainPlan_t& plan);

    // A batch (owned by the caller until listed or loaded).
    static GoodsData* Batch(int goodsId, int type, int begin, int end);
    static CGGoodsListElement GoodsElement(int goodsId, int type, int begin, int end);

    SceneStation* stationView = nullptr;
    RunScene* runView = nullptr;
    TitleInfoPanel* hud = nullptr;
    GamePlayer* player = nullptr;
};

}  // namespace datatest
