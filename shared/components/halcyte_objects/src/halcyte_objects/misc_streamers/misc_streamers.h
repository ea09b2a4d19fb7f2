#pragma once

// The small element streamers of a fixture template document.
#include "capabilities_xml_streamer.h"
#include "col_cal_entry_xml_streamer.h"
#include "dimensions_xml_streamer.h"
#include "fan_control_setting_entry_xml_streamer.h"
#include "fix_template_key_streamer.h"
#include "name_set_xml_streamer.h"
#include "operating_mode_entry_xml_streamer.h"
#include "parameter_xml_streamer.h"
#include "platform_key_streamer.h"
#include "point_streamer.h"
#include "test_pattern_xml_streamer.h"
#include "topology_links_xml_streamer.h"
