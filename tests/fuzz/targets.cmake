# Every fuzz target: qv_fuzz_target(<name> <source below tests/fuzz> <libraries>...)
# and qv_fuzz_target_links_all(<name>) for a target that needs libraries none
# of whose symbols it uses. The including file defines both: the fuzz build
# makes libFuzzer programs, the test build programs that replay the inputs.
qv_fuzz_target(image_parser_fuzz halcyte_objects/image_parser_fuzz.cpp qv_fuzz_feeders_halcyte)
qv_fuzz_target(fixture_pack_documents_fuzz halcyte_objects/fixture_pack_documents_fuzz.cpp qv_fuzz_feeders_halcyte)
qv_fuzz_target(panel_packet_fuzz halcyte_objects/panel_packet_fuzz.cpp qv_fuzz_feeders_halcyte)
qv_fuzz_target(solvenor_profile_fuzz halcyte_objects/solvenor_profile_fuzz.cpp qv_fuzz_feeders_halcyte)
qv_fuzz_target(clipboard_records_fuzz halcyte_objects/clipboard_records_fuzz.cpp qv_fuzz_feeders_halcyte)
# The readers of stored objects see every stored class of the program: the
# library that registers them is linked even though no symbol of it is used.
qv_fuzz_target(object_stream_fuzz gorvik_core/object_stream_fuzz.cpp qv_fuzz_feeders_archive components::halcyte_objects
               components::halcyte_session_data)
qv_fuzz_target(folder_archive_fuzz gorvik_core/folder_archive_fuzz.cpp qv_fuzz_feeders_core)
qv_fuzz_target(version_text_fuzz gorvik_core/version_text_fuzz.cpp qv_fuzz_feeders_core)
# The archive library reserves a 7-Zip data folder's dictionary whole (up to
# 4 GiB) and touches what it unpacks; run with
# -rss_limit_mb=2048 -malloc_limit_mb=4100 and ASAN_OPTIONS=quarantine_size_mb=32.
qv_fuzz_target(seven_zip_header_fuzz gorvik_core/seven_zip_header_fuzz.cpp qv_fuzz_feeders_core)
qv_fuzz_target(archive_file_fuzz archive/archive_file_fuzz.cpp qv_fuzz_feeders_archive components::halcyte_objects)
qv_fuzz_target_links_all(object_stream_fuzz)
qv_fuzz_target_links_all(archive_file_fuzz)
qv_fuzz_target(replication_message_fuzz comm/replication_message_fuzz.cpp qv_fuzz_feeders_comm
               components::halcyte_session_data)
qv_fuzz_target_links_all(replication_message_fuzz)
qv_fuzz_target(processor_packet_fuzz processor_comms/processor_packet_fuzz.cpp qv_fuzz_feeders_processor_comms)
qv_fuzz_target(comm_message_reassembly_fuzz processor_comms/comm_message_reassembly_fuzz.cpp
               qv_fuzz_feeders_processor_comms)
qv_fuzz_target(slp_message_fuzz processor_comms/slp_message_fuzz.cpp qv_fuzz_feeders_processor_comms)
qv_fuzz_target(slp_attribute_text_fuzz processor_comms/slp_attribute_text_fuzz.cpp qv_fuzz_feeders_processor_comms)
qv_fuzz_target(camera_message_fuzz processor_comms/camera_message_fuzz.cpp qv_fuzz_feeders_processor_comms)
qv_fuzz_target(fixture_library_fuzz fixture_library/fixture_library_fuzz.cpp qv_fuzz_feeders_fixture_library)
qv_fuzz_target(live_control_template_fuzz appengine/live_control_template_fuzz.cpp qv_fuzz_feeders_appengine)
qv_fuzz_target(notifications_settings_file_fuzz appengine/notifications_settings_file_fuzz.cpp qv_fuzz_feeders_appengine)
qv_fuzz_target(clipboard_payload_fuzz widgets/clipboard_payload_fuzz.cpp qv_fuzz_feeders_clipboard)
# A 256-cubed header allocates its table at once (about 200 MB) before rows
# are read; run with -rss_limit_mb=4096.
qv_fuzz_target(cube_lut_file_fuzz widgets/cube_lut_file_fuzz.cpp qv_fuzz_feeders_cube_lut)
qv_fuzz_target(project_file_fuzz main/project_file_fuzz.cpp qv_fuzz_feeders_appcore)
qv_fuzz_target(status_archive_name_fuzz main/status_archive_name_fuzz.cpp qv_fuzz_feeders_appcore)
qv_fuzz_target(direct_connect_import_fuzz processor_comms/direct_connect_import_fuzz.cpp qv_fuzz_feeders_direct_connect)
# Every image from outside; run with -rss_limit_mb=400, near the reader's
# bound of 256 MB of pixels, -malloc_limit_mb=2048, above the read buffer of
# any size below 2 GiB that the icon reader reserves for an entry, and
# ASAN_OPTIONS=quarantine_size_mb=32.
qv_fuzz_target(bounded_image_fuzz gorvik_gui/bounded_image_fuzz.cpp qv_fuzz_feeders_bounded_image)
# A reading process's answers as the program takes them, and its waits on a
# scripted reading program (reading_answers_peer, built beside it); memory
# files may claim terabytes that are never touched; run with
# -rss_limit_mb=512 -max_len=4096.
qv_fuzz_target(reading_answers_fuzz gorvik_gui/reading_answers_fuzz.cpp qv_fuzz_feeders_reading_answers)
