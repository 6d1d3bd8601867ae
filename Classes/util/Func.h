#pragma once
// Func: the static helper functions shared by every screen, the game state
// and the network layer. The class is split into one section per subject;
// each section keeps its declarations together here and its definitions
// together in Func.cpp, under the same heading.
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "util/FuncDefine.h"

namespace engine {
class Node;
class Sprite;
struct Rect;
}
class CaptainData;
class StationData;
class MyLabelTTF;
class TrainData;
struct StaticGoodsBean;
struct StaticProvinceBean;
struct StaticStationBean;
struct StaticTrainBean;

class Func {
public:
    // ------------------------------------------------------------------
    // Clock, random numbers and calendar rules
    // ------------------------------------------------------------------

    // Ladder competition calendar: round 1 starts at 2012-12-19 00:00 UTC+8
    // (a Wednesday); one round per day, seven rounds per ladder week.
    static const int64_t LadderMatchEpoch = 1355846400000LL;
    static const int64_t LadderMatchRoundInterval = 86400000LL;

    // Local wall clock in ms since 1970 (or the test clock when one is set).
    // Safe to call from any thread.
    static int64_t MillisecondNow();
    // Tests only: pins MillisecondNow to the given value until cleared.
    static void SetTestNow(int64_t ms);
    // Tests only: moves the pinned clock forward by delta ms.
    static void AdvanceTestNow(int64_t deltaMs);
    // Tests only: back to the real wall clock.
    static void ClearTestNow();

    // The server clock as the game sees it: the game state's synchronised
    // clock while a game state exists, else the local clock.
    static int64_t GetServerTm();

    // Uniform integer in [a, b] (a <= b).
    static int RandRange(int a, int b);
    // Uniform float in [a, b); exactly a when a == b.
    static float RandRangeNF(float a, float b);
    // True once the first draw has seeded the generator.
    static bool IsRandSeeded();

    // Ladder rounds and weeks, read from the server clock.
    static int GetCurLadderMatchRoundID();
    static int64_t GetRoundDate(int round);
    static int GetStartRoundID();
    static void GetStartRoundDate(std::string& out);
    static void GetEndRoundDate(std::string& out);

    // Weekday of a time in China Standard Time, 0 = Sunday ... 6 = Saturday.
    static int GetDaysOfWeek(int64_t ms);

    // The calendar rule of the whole game: breaks a time (ms since 1970)
    // down into China Standard Time (UTC+8, no daylight saving) fields,
    // whatever the device's own zone. Returns false only when the time is
    // out of the C library's range (out is then zeroed).
    static bool BreakDownCst(int64_t ms, struct tm& out);
    // Formats a time under that rule with a strftime pattern (80-byte
    // buffer) and assigns the text to out.
    static void FormatCst(int64_t ms, const char* pattern, std::string& out);

    // ------------------------------------------------------------------
    // Number, time and text formatting (Func_format.cpp)
    // ------------------------------------------------------------------

    // Short amount text: 123万, 1.05亿, 1.50万亿, -999999.
    static void formatToE(int64_t value, std::string& out);
    static void fmtNumber(int64_t value, std::string& out);
    // Decimal text left-padded with zeros; keeps the last width characters.
    static void Fmt0(int value, std::string& out, int width);
    // value / 100 with two decimals: 1250 -> "12.50".
    static void getRate(std::string& out, int hundredths);
    // Countdowns and durations from milliseconds.
    static void FmtCDMS(int64_t ms, std::string& out);
    static void FmtCDMSM(int64_t ms, std::string& out);
    static void GetTimeString(int64_t ms, std::string& out);
    // Dates and clock times in China Standard Time.
    static void FmtDtDm(int64_t time, std::string& out);
    static void FmtDtDm2(int64_t time, std::string& out);
    static void FmtDtDm3(int64_t time, std::string& out);
    static void FmtDtDm4(int64_t time, std::string& out);
    static void FmtDtD(int64_t time, std::string& out);
    static void FmtDtD2(int64_t time, std::string& out);
    static void FmtDtM(int64_t time, std::string& out);
    // pattern is a strftime pattern written by the caller.
    static void FmtDDm(int64_t time, std::string& out, const char* pattern);
    static void FormatDistanceStr(float metres, std::string& out);
    // Names of ids.
    static void GetAwardSourceName(int source, int unused, std::string& out);
    static void getCountryStr(std::string& out, int country);
    static void GetAllianceMatchRoundName(int round, std::string& out);
    static void GetStringByBagID(int bagType, std::string& out);
    // A fight-team grade by score: the label's colour, its text (pattern
    // with one %s for the grade name) and a black outline.
    static void getFightGroupLvNameAndColor(MyLabelTTF* label, int score, const char* pattern);
    // Colours a label by train-group grade 1 to 6 (others white).
    static void setTrainGroupLevelText(MyLabelTTF* label, int grade);
    // Text of an achievement effect (kind, train-group type or country, value).
    static void getAchieveEffStr(std::string& out, int kind, int subject, int value);
    // "(+n)" / "(-n)", or empty for n <= 0.
    static void getAchieveTipStr(std::string& out, int value, bool plus);
    // The tip of the achievement bonus of one kind for a train type.
    static void getAchievePersionSitTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchieveCargoSitTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchieveSpeedTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchieveRangeTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchieveWeightTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchievePowerTipStr(std::string& out, StaticTrainBean* row, bool plus);
    static void getAchieveComfortTipStr(std::string& out, StaticTrainBean* row, bool plus);
    // Base-10 text to int; -1 (and a log line) when the text is no number.
    static int myStoi(const std::string& text);
    // The 31-multiplier string hash over signed bytes.
    static int JavaHash(const std::string& s);

    // ------------------------------------------------------------------
    // Layout in the design size (Func_layout.cpp)
    // ------------------------------------------------------------------

    // Moves a node laid out for 960 x 640 to the centre of the design size.
    static void AdjustPosChild(engine::Node* node);
    // Optionally scales the node by SCR_SCALE, then moves each child.
    static void AdjustPos(engine::Node* node, bool scale);

    // ------------------------------------------------------------------
    // Sprite strips and node rectangles (Func_sprite.cpp)
    // ------------------------------------------------------------------

    // A new empty sprite holding the frames "<prefix><i><suffix>" for
    // i = 1..count side by side (lower-left corners, aliased textures); its
    // content size is their summed width and the highest height.
    static engine::Sprite* NewTileSp(const char* prefix, const char* suffix, int count);
    // The rectangle a node centred on its position covers: position minus
    // half the content size, and the content size.
    static void GetNodeRect(const engine::Node* node, engine::Rect& out);

    // ------------------------------------------------------------------
    // Train properties pop-up (Func_traininfo.cpp)
    // ------------------------------------------------------------------

    // Adds the eleven value labels of a train type's properties (z 10, in
    // the sprite's own coordinates) to a pop-up background the screen has
    // placed and emptied. The values are the player's train's when one is
    // given, else the type row's. A null sprite or row adds nothing.
    static void createTranInfoPop(engine::Sprite* sprite, StaticTrainBean* row, bool composable, TrainData* train);

    // ------------------------------------------------------------------
    // Game formulas (Func_formula.cpp). Unknown ids give the sentinel
    // named beside each; nothing throws.
    // ------------------------------------------------------------------

    // Stations.
    static int GetBuyStationGold(int stationId);          // 0: unknown
    static int GetStationSoldGold(int stationId);         // -1: not owned
    static int GetStationSoldGold(const StationData* station); // -1: null or no record
    static int64_t GetStationUpgradeMoney(int stationId); // -1: not owned
    static int GetFreshTokenUse(int stationId);           // 1000: unknown
    static double GetStationDistanceByBean(StaticStationBean& a, StaticStationBean& b);
    // Cached under "<larger id>_<smaller id>"; 0 (not cached) for an unknown id.
    static double GetStationDistanceByID(int a, int b);
    static StaticProvinceBean* GetStartProvince(int s1, int s2, int s3);
    // Heading in radians in [0, 2*pi).
    static double GetAngle(double x1, double y1, double x2, double y2);

    // Garage, drivers and parts.
    static int64_t GetNewGarageGold();
    static int64_t getCapAddSlotGold();
    static bool IsGarageFull();
    static int GetTrainPartToken(int trainTypeId);  // -1: unknown
    static int GetPartSoldGold(int partId);         // -1: unknown
    static int GetFameFreshToken();

    // Overload and evolution.
    static int64_t getChaoZaiBaseCost(int seats);
    static int64_t getChaoZaiCost(int seats, int level);
    static double getChaoZaiMut(int level);
    static double getJinHuaMut(int level);

    // Running trains (times in ms, speed in km/h, bonus in percent points).
    static int64_t GetRunTime(int64_t mileage, int64_t speed, int64_t bonus);
    static int GetFlyTime(TrainData* train);
    static int64_t GetFlyTime(TrainData* train, int64_t mileage);
    static int64_t GetArrivalTime(TrainData* train);
    static int GetPowerUseByTm(int64_t ms);
    static int GetPowerUse(TrainData* train);
    static int64_t GetTrainAccToken(TrainData* train);

    // Drivers.
    static bool IsCaptainHasSkill(CaptainData* captain, short skill);
    static bool IsDreamByCD(CaptainData* captain);
    static bool IsDream(short captainId);
    static bool CanCaptainSetWp(short captainId);
    static bool CanCaptainAutoSend(short captainId);
    static bool isCapTrain();
    static int getCapMutByTrainID(int trainId, short kind);

    // Train types, goods and levels.
    static int getPersionSit(StaticTrainBean* row);
    static int getCargoSit(StaticTrainBean* row);
    static int getPersionSitShow(StaticTrainBean* row);
    static int getCargoSitShow(StaticTrainBean* row);
    static uint8_t getGoodsType(StaticGoodsBean* row);
    static int GetLevelStationNum(int level);
    static int GetLevelTrainNum(int level);
    static void GetLevelNewSys(int level, std::vector<std::string>& out);
    // Bit n (0 to 30) of value; false for other bit numbers.
    static bool checkBet(int value, int n);

    // The station-distance cache.
    static std::map<std::string, double> sm_mapStationDistance;

    // ------------------------------------------------------------------
    // (further sections are added below by their owners)
    // ------------------------------------------------------------------

private:
    static void SeedIfNeeded();
};

// Signed 64-bit decimal read from a text; 0 when it holds no number.
int64_t stoi64(std::string text);
