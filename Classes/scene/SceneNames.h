#pragma once
// Names shared by the station and running views: the actions of train
// pictures and goods figures, and the kind tags of platform items. Each is
// one constant string compared by address, never by its text.

// Train picture actions.
extern const char* const ACT_RUN;
extern const char* const ACT_STOP;
// Goods figure actions.
extern const char* const ACT_STAND;
extern const char* const ACT_WAIT;
extern const char* const ACT_WALK;
extern const char* const ACT_STAY;
extern const char* const ACT_JUMP;

// Kind tags of the platform's boards and figures (FlyXObj::SetClassName).
extern const char* const CLASS_NAME_SSB;
extern const char* const CLASS_NAME_SSG;

// The owner id of a made-up passing train.
const int RobotID = -9999;
// Time between two passing trains of the running view, ms.
const int FriendTrainPassInterval = 300000;
