#pragma once
// The view of a match ("Ingame"): the PVP or the Coop HUD, each with its own deck bar, and the
// surrender button. It follows "Game-End" and "Opponent" on the battle hub: the surrender button
// shows while a recorded opponent (in Coop, a recorded partner) is played and hides when the
// match ends (the coach is not surrendered to).
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "matches/phases/Phase.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/View.h"

namespace gatehold {

class IngameView : public View, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(IngameView)
public:
    static constexpr const char* kName = "Ingame";
    // The dialog the surrender button opens.
    static constexpr const char* kSurrenderDialog = "Surrender";

    platform::ObjectRef<platform::GameObject> pvpUINode;
    platform::ObjectRef<platform::GameObject> coopUINode;
    platform::ObjectRef<platform::Button> surrenderButon;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("pvpUINode", pvpUINode);
        v("coopUINode", coopUINode);
        v("surrenderButon", surrenderButon);
    }

    // Shows "Ingame" for the play phase `phase`; none when the view does not exist.
    static IngameView* Show(Phase phase);

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Asks for confirmation; confirming gives the match up.
    void Surrender();
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSurrender(bool show);
    bool subscribed_ = false;
    bool surrenderBound_ = false;
};

}  // namespace gatehold
