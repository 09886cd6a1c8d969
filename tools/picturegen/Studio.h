#pragma once

#include "Scene.h"

#include <QImage>

// How the camera looks at the samples.
struct Framing {
    double elevation = 22;    // degrees above the floor
    double distance = 9;       // from the samples, in multiples of their size
    double fillWidth = 0.66;  // share of the picture the samples may take
    double fillHeight = 0.60;
    double centerY = 0.47;    // where the samples' middle sits, from the top
    double floorGloss = 0.10; // strength of the floor's mirror image
    double brightness = 1.0;  // of the studio lights; low for samples that glow
    double room = 3.5;        // radius of the studio around the samples, in multiples of their size
};

// Takes the photograph: backdrop, shadows, the samples' mirror image in
// the floor, the samples themselves and the glow of bright spots.
class Studio {
public:
    static QImage photograph(Scene& scene, const Framing& framing, int width, int height);
};
