#pragma once
// SoundFactory: the game's one sound player. Sounds are named by id
// (SND_...) and played from the files of the static sound table; each id
// has a busy time so that it is not restarted while it still plays. The
// station ambience and the running loop use the background-music channel,
// everything else plays as effects. Sound can be switched off until the
// program ends (the switch is not stored). Main thread only.

enum {
    SND_SMALL_CITY = 0,
    SND_MIDDLE_CITY = 1,
    SND_BIG_CITY = 2,
    SND_ABOARD = 3,
    SND_TAKE_OFF = 4,
    SND_BTN_CLICK = 5,
    SND_MOUSE_OVER = 6,
    SND_PAGE_CHANGE = 7,
    SND_PAGE_POP = 8,
    SND_PAGE_FLY = 9,
    SND_PAGE_CLOSE = 10,
    SND_ERROR = 11,
    SND_GOLD_CHANGE = 12,
    SND_TOKEN_CHANGE = 13,
    SND_LEVEL_UP = 14,
    SND_ARRIVE = 15,
    SND_BUY_STATION = 16,
    SND_STATION_UPGRADE = 17,
    SND_AD = 18,
    SND_MESSAGEBOX = 19,
    SND_SAME_CITY = 20,
    SND_DEPART_OLD = 21,
    SND_DEPART_NEW = 22,
    SND_RUNNING = 23,
    SND_TAB_SELECT = 24,
    SND_TOKEN_CLICK = 25,
    SND_GOLD_CLICK = 26,
    SND_VICTORY = 27,
    SND_SLOT_COUNT = 32,
};

#include <string>

// Play length in seconds of each sound id, filled by SoundFactory::init.
extern float g_fArySndTime[SND_SLOT_COUNT];

class SoundFactory {
public:
    // Makes the singleton once, preloads every sound, fills the lengths.
    static void init();
    static SoundFactory* SharedSoundFactory();
    // Deletes the singleton (program end, tests); init makes a new one.
    static void Purge();

    virtual ~SoundFactory() = default;

    // Plays the id unless sound is off or the id is still busy.
    void PlaySound(int id, bool loop);
    // Stops the id if it is busy.
    void StopSound(int id);
    // Stops every effect and the music and clears every busy time.
    void Stop();
    bool IsPlaying(int id) const;
    static bool IsMusic(int id);
    // Off also stops everything.
    void SetSoundEnable(bool enabled);
    bool GetSoundEnable() const { return m_bEnabled; }
    // out = "audio/<file name>.ogg"; left unchanged when the id has no row.
    // True when the id has a row.
    bool GetFileStr(std::string& out, int id) const;
    // Plays the id as an effect without busy tracking (when sound is on).
    void PlayMixSound(int id);
    void PreLoadSnd(int id);
    void PreLoadMis(int id);
    // Advances the clock by the frame time and keeps the ambience going.
    void update(float dt);

    void SetStationClass(int grade) { m_nStationClass = grade; }
    int GetStationClass() const { return m_nStationClass; }
    void SetSoundLevel(int level) { m_nSoundLevel = level; }
    int GetSoundLevel() const { return m_nSoundLevel; }
    float GetClock() const { return m_fClock; }

    // Switch to the station ambience of a grade (1 to 3; others: silence).
    static void OnStation(int grade);
    // Switch to the running loop.
    static void OnRunning();
    static void OnBtnClick();
    static void OnMessageBox();
    static void OnClose();
    static void OnPageFly();
    static void OnBtnOver();
    static void OnPageClose();
    static void OnTab();
    static void OnPop();
    static void OnDepart();
    static void OnSameCity();

private:
    SoundFactory();
    SoundFactory(const SoundFactory&) = delete;
    SoundFactory& operator=(const SoundFactory&) = delete;

    struct Slot {
        float busyUntil = 0;
        unsigned effectId = 0;
    };
    static bool ValidId(int id);
    static void PlayOnShared(int id);

    bool m_bEnabled = true;
    int m_nStationClass = 0;
    int m_nSoundLevel = 0;
    float m_fClock = 0;
    float m_fNextStationCheck = 15;
    float m_fNextRunningCheck = 1;
    Slot m_slots[SND_SLOT_COUNT];
};

extern SoundFactory* g_pSF;
