/*
 * Fills the engine with what the scenes look up by name: embedded documents, templates and the
 * scene builders. RegisterScenes passes the builders on as functions and calls none of them
 * itself; a scene is built when it is loaded by its name, beginning with the one FirstScene gives.
 * Registration must therefore come before the first load.
 */
#include "content/scenes.hpp"

#include <string>
#include <utility>

#include "ads/start_up_resources.hpp"
#include "content/ad_panels.hpp"
#include "content/contraband_tyres.hpp"
#include "content/cross_promotions.hpp"
#include "content/demo_scene.hpp"
#include "content/embedded_documents.hpp"
#include "content/gameplay_scene.hpp"
#include "content/guide_book.hpp"
#include "content/inspection_scene.hpp"
#include "content/loading_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/no_internet_dialog.hpp"
#include "content/officer_weapons.hpp"
#include "content/packages_scene.hpp"
#include "content/passports.hpp"
#include "content/player_car_yard.hpp"
#include "content/queue_plans.hpp"
#include "content/rate_dialog.hpp"
#include "content/splash_scene.hpp"
#include "content/traffic_demo_scene.hpp"
#include "content/traffic_routes_document.hpp"
#include "content/vehicle_templates.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    // The tables the scenes read by name, as the engine's documents.
    if (const auto travellers = EmbeddedDocument("travellers.json"))
        engine.GetResources().AddDocument(std::string(kTravellersDocument),
                                          std::string(*travellers));
    // Each pair is an embedded file and the name it is read by, such as "queues.json" under
    // "Queues". A braced list in a range loop needs one element type, so the name constants must
    // share a type.
    for (const auto& [file, name] :
         {std::pair{"weapons.json", kWeaponsDocument}, std::pair{"queues.json", kQueuesDocument},
          std::pair{"traffic_routes.json", kTrafficRoutesDocument}})
        if (const auto text = EmbeddedDocument(file))
            engine.GetResources().AddDocument(std::string(name), std::string(*text));
    // An embedded file that is not found is skipped in silence here. It shows up when the document
    // is read: for the queues, LoadQueuePlans logs the error and returns no plans.
    if (const auto guideBook = EmbeddedDocument("guide_book.json"))
        engine.GetResources().AddDocument(std::string(kGuideBookDocument), std::string(*guideBook));
    ads::RegisterStartUpResources(engine);
    RegisterAdPanels(engine);
    // Adds the templates that ReviewDialogOpener later spawns by name.
    RegisterRateDialog(engine);
    RegisterCrossPromotions(engine);
    // FirstScene returns this same constant, so the name registered and the name opened first
    // cannot drift apart.
    engine.RegisterScene(std::string(kSplashScene), BuildSplashScene);
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    engine.RegisterScene("GameplayFinal 1", BuildGameplayScene);
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("TrafficDemo", BuildTrafficDemoScene);
    engine.RegisterScene(kInspectionScene, BuildInspectionScene);
    engine.RegisterScene("Packages", BuildPackagesScene);
    RegisterVehicleTemplates(engine);
    if (const auto contraband = EmbeddedDocument("contraband.json"))
        engine.GetResources().AddDocument(std::string(kContrabandDocument),
                                          std::string(*contraband));
    RegisterPlayerCarYardTemplates(engine);
    RegisterNoInternetDialog(engine);
}

std::string_view FirstScene() {
    return kSplashScene;
}

}  // namespace content
