#pragma once

#include "net/network_behaviour.h"
#include "net/protocol.h"

namespace toehold {

class Label;

/// Takes every client to a scene together, behind a panel that counts those who have arrived. It lies beneath the
/// network manager, and so lasts through the load.
class SafeSceneLoader final : public NetworkBehaviour {
public:
    struct allplayerloadingdata {
        int id = 0;
        bool sceneloaded = false;
    };

    /// The server owns the loader, so this one is open to every client, which can speak for itself alone.
    ServerCall<int> OnLoadingComplete{this, &SafeSceneLoader::markLoaded, Callers::Anyone};
    ServerCall<bool> enableloadinpanel_server{this, &SafeSceneLoader::relayPanel};
    ObserversCall<bool> enableloadinpanel{this, &SafeSceneLoader::showPanel};
    ServerCall<int, int> updateplayercount_server{this, &SafeSceneLoader::relayCount};
    ObserversCall<int, int> updateplayercount{this, &SafeSceneLoader::showCount};

    static inline Handle<SafeSceneLoader> instance;

    Handle<Object> LoadingPanel;
    Handle<Label> loadingtext;
    std::vector<allplayerloadingdata> allplayerdata; ///< on the server

    void describe(Fields& f) override;

    void LoadScene(const std::string& scene);
    void OnSceneLoadingEnd();
    bool hasLoaded(net::Connection client) const;

private:
    void onWake() override;
    void onStartServer() override;
    void onStartClient() override;
    void onStopClient() override;

    void markLoaded(net::Connection sender, int id);
    void forget(net::Connection client, net::ConnectionState state);
    void reportProgress();
    void relayPanel(net::Connection, bool on) { enableloadinpanel(on); }
    void relayCount(net::Connection, int a, int b) { updateplayercount(a, b); }
    void showPanel(bool on);
    void showCount(int a, int b);
};

} // namespace toehold
