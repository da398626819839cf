#pragma once
// The attacks of the story in "GameplayFinal 1". For the gameplay scene's builder, inside its
// batch, after the days and the gameplay HUD.
//
// The third day: the storage of seized goods north-west of the booth. Walking in opens its panel
// (reported as reaching the storage); checking the crates brings a wave of raiders 3 s later.
//   Days/Day3/Story/Storage/Door                  the volume that opens the panel ("Marking")
//   Days/Day3/Story/StorageCanvas/StoragePanel    "CheckCrates" (the wave), "Close"
//   Days/Day3/Story/StorageCanvas/AttackPanel     "Fight" drives the raiders off
//   Days/Day3/Story/Storage/Wave                  the raiders, tagged "Flesh" (inactive)
//
// The fifth day: raiders attack the old watch post north of the booth. Walking onto the post
// sounds the alarm; the raiders come 3 s later and are held off for two minutes; the win panel's
// button sends them away and points the officer home.
//   Days/Day5/Story/WatchPost                     the attack's volume ("Marking")
//   Days/Day5/Story/AttackCanvas/EnemyPanel, /WinPanel (its "Continue"), /DayEndAnnouncement
//   Days/Day5/Story/Faction                       the raiders, tagged "Flesh" (inactive)
//   Days/Day5/Story/ArrowHome                     the arrow home (inactive)

namespace platform {
class Engine;
}

namespace content {

inline constexpr int kStorageDay = 2;  // 0-based
inline constexpr int kAttackDay = 4;   // 0-based

void PlaceStorageWave(platform::Engine& engine);
void PlaceTimedAttack(platform::Engine& engine);

}  // namespace content
