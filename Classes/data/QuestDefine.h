#pragma once
// Constants of the missions (quests): their states, the quest types and sub
// types of the static quest rows, and the triggers the client reports.

// State of a mission, as the server sends it.
enum {
    QuestState_Unsee = 0,
    QuestState_Unaccept = 1,
    QuestState_Processing = 2,
    QuestState_Complete = 3,
    QuestState_Failed = 4,
};

// Column 1 of the static quest row.
enum {
    QuestType_Unknown = 0,
    QuestType_Daily = 1,
    QuestType_Celebration = 2,
    QuestType_Fame = 3,
    QuestType_Normal = 4,
    QuestType_DailyGetAward = 5,
    QuestType_Newbie = 6,
    QuestType_DailyInvited = 7,
};

// Column 2 of the static quest row.
enum {
    QuestSubType_Unknown = -1,
    QuestSubType_OpenUI = 0,
    QuestSubType_GetItem = 1,
    QuestSubType_Upgrade = 2,
    QuestSubType_OpenStation = 3,
    QuestSubType_GetGold = 4,
    QuestSubType_OwnStaion = 5,
    QuestSubType_Cargo = 6,
    QuestSubType_SameCity = 7,
    QuestSubType_Boss = 8,
};

// What the player did, reported with the mission trigger request.
enum {
    MissionTrigger_OpenFriendGarage = 3,
    MissionTrigger_OpenAlliance = 8,
    MissionTrigger_OpenStore = 13,
    MissionTrigger_QuestUINewbie = 16,
    MissionTrigger_QuestUIInvited = 17,
};
