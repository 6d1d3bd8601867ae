/*
 * Gives each name its single definition; the header's extern declarations keep these const
 * pointers from being local to this file.
 */
#include "scene/SceneNames.h"

const char* const ACT_RUN = "run";
const char* const ACT_STOP = "stop";
const char* const ACT_STAND = "stand";
const char* const ACT_WAIT = "wait";
const char* const ACT_WALK = "walk";
const char* const ACT_STAY = "stay";
const char* const ACT_JUMP = "jump";
const char* const CLASS_NAME_SSB = "SceneStationBoard";
const char* const CLASS_NAME_SSG = "SceneStationGoods";
