#pragma once
// The ground enemies' pictures, in the look of the other enemies (olive and
// steel plate with a dark rim and red lights), one shape a family so a
// player tells them apart from above: tracked hulls whose treads run across
// their cells, turrets turned to sixteen directions (0 up, clockwise, as
// the game counts headings), concrete pads, twin blocks, round pits, gun
// crawlers, laser emitters, train cars with their burning wrecks and the
// heavy tank. Where a picture shows a gun mount, it stands where the kind's
// marker frame puts the gun (content/sprites/sprites.txt).
//
// Threads: plain functions; each draws into its own cell.

#include "tools/content/raster.h"
#include "tools/content/sprite_layout.h"

namespace content {

void drawTracked(Cell& c, const PlacedSprite& s);
void drawTurret(Cell& c, const PlacedSprite& s);
void drawPad(Cell& c, const PlacedSprite& s);
void drawTwin(Cell& c, const PlacedSprite& s);
void drawPit(Cell& c, const PlacedSprite& s);
void drawCrawler(Cell& c, const PlacedSprite& s);
void drawEmitter(Cell& c, const PlacedSprite& s);
void drawTrain(Cell& c, const PlacedSprite& s);
void drawBurning(Cell& c, const PlacedSprite& s);
void drawTankHull(Cell& c, const PlacedSprite& s);

}  // namespace content
