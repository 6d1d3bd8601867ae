/*
 * Plays sounds by id and keeps one slot per id with the time at which it becomes free, measured on
 * a clock that update advances. Whether an id is playing is judged from that clock and the lengths
 * in g_fArySndTime; the audio engine is not asked. OnStation and OnRunning switch the background
 * sound when a view changes, and update calls them again at intervals while their view is shown.
 * init has to run first: until then g_pSF is null and the static handlers do nothing.
 */
#include "util/SoundFactory.h"

#include <cfloat>

#include "app/Main.h"
#include "base/Log.h"
#include "platform/SimpleAudioEngine.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "static/StaticMgr.h"

float g_fArySndTime[SND_SLOT_COUNT] = {};
SoundFactory* g_pSF = nullptr;

namespace {

// Play lengths in seconds, by id.
const float kSoundLengths[] = {
    8.9f, 7.7f, 7.7f, 0.2f, 0.4f, 0.1f, 0.1f, 0.4f, 0.4f, 0.2f, 0.1f, 0.3f, 0.9f, 0.2f,
    2.0f, 6.9f, 1.6f, 4.7f, 0.3f, 0.1f, 1.4f, 0.0f, 8.3f, 5.2f, 0.2f, 0.4f, 0.7f, 1.9f,
};
// The table is indexed by id, so a new id needs its length at the matching position. Slots above
// SND_VICTORY keep length 0.
static_assert(sizeof(kSoundLengths) / sizeof(kSoundLengths[0]) == SND_VICTORY + 1,
              "one length per sound id");

// The ambience and running sounds the station and map views silence.
const int kViewSounds[] = {SND_SAME_CITY, SND_MIDDLE_CITY, SND_BIG_CITY, SND_RUNNING, SND_DEPART_NEW};

engine::SimpleAudioEngine& Audio() { return engine::SimpleAudioEngine::shared(); }

// A view that does not exist counts as hidden.
bool IsShown(const engine::Node* view) { return view != nullptr && view->isVisible(); }

}  // namespace

SoundFactory::SoundFactory() = default;

void SoundFactory::init() {
    if (g_pSF != nullptr) return;
    g_pSF = new SoundFactory();
    // The ids that IsMusic names are preloaded as music and the others as effects, matching the
    // channel PlaySound will choose. A change to IsMusic has to be repeated here.
    g_pSF->PreLoadMis(SND_SMALL_CITY);
    g_pSF->PreLoadMis(SND_MIDDLE_CITY);
    g_pSF->PreLoadMis(SND_BIG_CITY);
    // Covers ids 3 to 20. SND_DEPART_OLD, id 21, is left out of the preloading and has length 0 in
    // the table.
    for (int id = SND_ABOARD; id <= SND_SAME_CITY; ++id) g_pSF->PreLoadSnd(id);
    g_pSF->PreLoadSnd(SND_DEPART_NEW);
    g_pSF->PreLoadMis(SND_RUNNING);
    for (int id = SND_TAB_SELECT; id <= SND_VICTORY; ++id) g_pSF->PreLoadSnd(id);
    for (int id = 0; id <= SND_VICTORY; ++id) g_fArySndTime[id] = kSoundLengths[id];
}

SoundFactory* SoundFactory::SharedSoundFactory() { return g_pSF; }

// Pointers obtained earlier from SharedSoundFactory are invalid after this.
void SoundFactory::Purge() {
    delete g_pSF;
    g_pSF = nullptr;
}

bool SoundFactory::ValidId(int id) { return id >= 0 && id < SND_SLOT_COUNT; }

bool SoundFactory::IsMusic(int id) {
    return id == SND_SMALL_CITY || id == SND_MIDDLE_CITY || id == SND_BIG_CITY || id == SND_RUNNING;
}

bool SoundFactory::GetFileStr(std::string& out, int id) const {
    StaticSoundBean* row = StaticMgr::GetSound(id);
    if (row == nullptr) return false;
    out = "audio/" + row->FileName + ".ogg";
    return true;
}

void SoundFactory::PlaySound(int id, bool loop) {
    if (!m_bEnabled) return;
    if (!ValidId(id)) {
        engine::log("SoundFactory: no sound id %d", id);
        return;
    }
    std::string path;
    if (!GetFileStr(path, id)) {
        engine::logOnce("sound row " + std::to_string(id), "SoundFactory: no sound row for id %d", id);
        return;
    }
    Slot& slot = m_slots[id];
    // A cleared slot holds 0 and the clock starts at 0, so nothing plays until update has advanced
    // the clock for the first time.
    if (!(m_fClock > slot.busyUntil)) return;  // still playing
    // A loop has no end time and stays busy until StopSound or Stop clears it. Otherwise
    // SND_ARRIVE, 6.9 s long, started at clock 100 is busy until 106.9.
    slot.busyUntil = loop ? FLT_MAX : m_fClock + g_fArySndTime[id];
    if (IsMusic(id)) {
        Audio().playBackgroundMusic(path, loop);
    } else {
        slot.effectId = Audio().playEffect(path, loop);
    }
}

void SoundFactory::StopSound(int id) {
    if (!ValidId(id)) return;
    Slot& slot = m_slots[id];
    // Once the busy time has passed the sound counts as finished, and its old effectId is not sent
    // to the engine.
    if (!(m_fClock < slot.busyUntil)) return;
    if (IsMusic(id)) {
        Audio().stopBackgroundMusic(false);
    } else {
        Audio().stopEffect(slot.effectId);
    }
    // Clearing the slot lets the id be played again at once, without waiting out its length.
    slot = Slot();
}

void SoundFactory::Stop() {
    // This also reaches effects started by PlayMixSound, which have no slot.
    Audio().stopAllEffects();
    Audio().stopBackgroundMusic(false);
    for (Slot& slot : m_slots) slot = Slot();
}

bool SoundFactory::IsPlaying(int id) const { return ValidId(id) && m_fClock < m_slots[id].busyUntil; }

// Switching on starts nothing by itself; the checks in update bring back the sound of the visible
// view, within about 1 s for the run scene and 15 s for a station.
void SoundFactory::SetSoundEnable(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) Stop();
}

// With no slot involved, the same id can overlap itself, and StopSound cannot end it.
void SoundFactory::PlayMixSound(int id) {
    if (!m_bEnabled) return;
    std::string path;
    if (!GetFileStr(path, id)) {
        engine::logOnce("sound row " + std::to_string(id), "SoundFactory: no sound row for id %d", id);
        return;
    }
    Audio().playEffect(path, false);
}

void SoundFactory::PreLoadSnd(int id) {
    // Forgets the busy time and effectId, so preloading belongs before the id is played.
    if (ValidId(id)) m_slots[id] = Slot();
    std::string path;
    if (!GetFileStr(path, id)) {
        engine::logOnce("sound row " + std::to_string(id), "SoundFactory: no sound row for id %d", id);
        return;
    }
    Audio().preloadEffect(path);
}

void SoundFactory::PreLoadMis(int id) {
    std::string path;
    if (!GetFileStr(path, id)) {
        engine::logOnce("sound row " + std::to_string(id), "SoundFactory: no sound row for id %d", id);
        return;
    }
    Audio().preloadBackgroundMusic(path);
}

void SoundFactory::update(float dt) {
    // The clock moves before the early returns below, so busy times run out even when there is no
    // scene layer.
    m_fClock += dt;
    if (g_pMain == nullptr) return;
    GameSceneLayer* scenes = g_pMain->GetSceneLayer();
    if (scenes == nullptr) return;
    if (m_fNextStationCheck < m_fClock) {
        // Counted from the present clock, not from the missed due time, so a long frame causes one
        // check and not several.
        m_fNextStationCheck = m_fClock + 15;
        // Restarts the ambience once its length has passed.
        if (IsShown(scenes->GetStationScene())) OnStation(m_nStationClass);
    }
    if (m_fNextRunningCheck < m_fClock) {
        m_fNextRunningCheck = m_fClock + 1;
        // The run scene takes precedence: the map silences the view sounds only while the run
        // scene is hidden.
        if (IsShown(scenes->GetRunScene())) {
            OnRunning();
        } else if (IsShown(scenes->GetMapLayer())) {
            for (int id : kViewSounds) StopSound(id);
        }
    }
}

void SoundFactory::OnStation(int grade) {
    SoundFactory* sf = g_pSF;
    if (sf == nullptr) return;
    // Stopping first frees the slots, so a middle or big city ambience starts again from its
    // beginning instead of being refused as busy.
    for (int id : kViewSounds) sf->StopSound(id);
    // Kept so that update can repeat this call with the same grade.
    sf->SetStationClass(grade);
    switch (grade) {
        case 1: sf->PlaySound(SND_SMALL_CITY, false); break;
        case 2: sf->PlaySound(SND_MIDDLE_CITY, false); break;
        case 3: sf->PlaySound(SND_BIG_CITY, false); break;
        default: break;
    }
}

void SoundFactory::OnRunning() {
    SoundFactory* sf = g_pSF;
    if (sf == nullptr) return;
    sf->StopSound(SND_SAME_CITY);
    sf->StopSound(SND_MIDDLE_CITY);
    sf->StopSound(SND_BIG_CITY);
    // Lets the departure sound, 8.3 s long, play out; a later one-second check from update then
    // starts the loop. A loop already running is left alone.
    if (sf->IsPlaying(SND_DEPART_NEW) || sf->IsPlaying(SND_RUNNING)) return;
    sf->PlaySound(SND_RUNNING, true);
}

void SoundFactory::PlayOnShared(int id) {
    if (g_pSF != nullptr) g_pSF->PlaySound(id, false);
}

void SoundFactory::OnBtnClick() { PlayOnShared(SND_BTN_CLICK); }
void SoundFactory::OnMessageBox() { PlayOnShared(SND_MESSAGEBOX); }
void SoundFactory::OnClose() { PlayOnShared(SND_PAGE_CLOSE); }
void SoundFactory::OnPageFly() { PlayOnShared(SND_PAGE_FLY); }
void SoundFactory::OnBtnOver() { PlayOnShared(SND_MOUSE_OVER); }
void SoundFactory::OnPageClose() { PlayOnShared(SND_PAGE_CLOSE); }
void SoundFactory::OnTab() { PlayOnShared(SND_TAB_SELECT); }
void SoundFactory::OnPop() { PlayOnShared(SND_PAGE_POP); }
void SoundFactory::OnDepart() { PlayOnShared(SND_DEPART_NEW); }
void SoundFactory::OnSameCity() { PlayOnShared(SND_SAME_CITY); }
