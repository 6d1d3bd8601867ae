#pragma once
// GamePlayer: the player's state as the game sees it, reached through the
// global g_pGamePlayer (null until the game state is created).
#include <cstdint>

class ClientSocket;

class GamePlayer {
public:
    GamePlayer() = default;
    virtual ~GamePlayer() = default;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // The game connection whose synchronised clock is the server clock;
    // null while there is none. Not owned.
    void SetSocketGame(ClientSocket* socket) { m_pSocketGame = socket; }
    ClientSocket* GetSocketGame() const { return m_pSocketGame; }

    // Server time in ms since 1970: the game connection's clock when one is
    // held, else the local clock.
    int64_t GetSvrTm() const;

private:
    ClientSocket* m_pSocketGame = nullptr;
};

extern GamePlayer* g_pGamePlayer;
