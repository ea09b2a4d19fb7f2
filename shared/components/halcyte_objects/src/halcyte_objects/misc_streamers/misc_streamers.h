#pragma once

// The small element streamers of a fixture template document.
#include "parameter_xml_streamer.h"
#include "dimensions_xml_streamer.h"
#include "fix_template_key_streamer.h"
#include "platform_key_streamer.h"
#include "point_streamer.h"
#include "topology_links_xml_streamer.h"
