#pragma once
// AchieveData: the player's achievement levels per train type and the
// bonuses achievements add to train figures and captain pay.
//
// The achievement map (train type id -> level and follow flag) is null
// until the first achievement info reply and rebuilt by each. The effect
// map is null until the first effect notice and only ever updated; its key
// is effect type * 1000 + effect id, where the effect type is the train
// type series a bonus belongs to (0: every train) and the effect id the
// kind of bonus (EFF_*). Embedded in GamePlayer.
#include <cstdint>
#include <map>
#include <memory>

class CGAchieveEffListElement;
class CGAchieveEffNotice;
class CGAchieveInfoRes;
class CGAchieveListElement;

class AchieveData {
public:
    // Kinds of bonus.
    enum {
        EFF_CAP_PAY_REDUCE = 3,
        EFF_RANGE = 4,
        EFF_SPEED = 5,
        EFF_WEIGHT = 6,
        EFF_POWER = 7,
        EFF_SIT = 8,
        EFF_CHAOZAI = 9,
        EFF_JINHUA = 10,
        EFF_COMFORT = 11,
        EFF_CHAOZAI2 = 12,
        EFF_JINHUA2 = 13,
        EFF_COMFORT2 = 14,
        EFF_CELE = 15,
        EFF_ASF = 16,
        EFF_AC = 17,
        EFF_TIANTI = 18,
    };
    // Readers of the maps include the message catalogue (CGMsgs.h).
    using AchieveMap = std::map<int, CGAchieveListElement>;
    using EffMap = std::map<int64_t, CGAchieveEffListElement>;

    AchieveData();
    virtual ~AchieveData();
    AchieveData(const AchieveData&) = delete;
    AchieveData& operator=(const AchieveData&) = delete;

    // Null until the first info reply / effect notice.
    const AchieveMap* getAchieveMap() const { return m_pAchieve.get(); }
    const EffMap* getAchieveEffMap() const { return m_pEff.get(); }
    static int64_t EffKey(int type, int effectId) { return static_cast<int64_t>(type) * 1000 + effectId; }

    // Rebuilds the achievement map from the reply's list.
    void onMsgAchieveInfoRes(const CGAchieveInfoRes& res);
    // A level bought for the train type (level 1 when it had none); nothing
    // before the first info reply.
    void OnMsgAchieveLvUpRes(int trainTypeId);
    // The follow flag of the train type flips (set when it had none);
    // nothing before the first info reply.
    void OnMsgAchieveAttentionRes(int trainTypeId);
    // Writes every element into the effect map; other entries stay.
    void onMsgAchieveEffNotice(const CGAchieveEffNotice& notice);

    // The bonus of one kind for one type; 0 when unknown.
    int getEffValue(int effectId, int type) const;
    int getCapPayReduce() const { return getEffValue(EFF_CAP_PAY_REDUCE, 0); }
    int getRange(int type) const { return getEffValue(EFF_RANGE, type); }
    int getSpeed(int type) const { return getEffValue(EFF_SPEED, type); }
    int getWeight(int type) const { return getEffValue(EFF_WEIGHT, type); }
    int getPower(int type) const { return getEffValue(EFF_POWER, type); }
    // Extra seats of one carriage, shared between passengers and cargo on a
    // train that has both (passengers get the larger half).
    int getSit(int type) const { return getEffValue(EFF_SIT, type); }
    int getPersionSit(int type, int passengerSeats, int cargoSeats) const;
    int getCargoSit(int type, int passengerSeats, int cargoSeats) const;
    // Bonuses of the series (type), the country (type2) and every train.
    int getChaoZai(int type, int type2) const { return Pair(EFF_CHAOZAI, EFF_CHAOZAI2, type, type2); }
    int getJinHua(int type, int type2) const { return Pair(EFF_JINHUA, EFF_JINHUA2, type, type2); }
    int getComfort(int type, int type2) const { return Pair(EFF_COMFORT, EFF_COMFORT2, type, type2); }
    // Bonuses of the series and of every train.
    int getCele(int type) const { return WithAll(EFF_CELE, type); }
    int getAsf(int type) const { return WithAll(EFF_ASF, type); }
    int getAc(int type) const { return WithAll(EFF_AC, type); }
    int getTianTi(int type) const { return WithAll(EFF_TIANTI, type); }

private:
    int Pair(int effectId, int effectId2, int type, int type2) const {
        return getEffValue(effectId, type) + getEffValue(effectId2, type2) + getEffValue(effectId2, 0);
    }
    int WithAll(int effectId, int type) const { return getEffValue(effectId, type) + getEffValue(effectId, 0); }

    std::unique_ptr<AchieveMap> m_pAchieve;
    std::unique_ptr<EffMap> m_pEff;
};
