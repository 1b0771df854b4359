# The layers of the program, from the bottom up, and the folders of src/ each one holds. A file
# includes headers of its own folder and of lower layers only: two folders of one layer do not
# include each other (the two conversion stages share what they share through lower layers).
# The build makes one object library per layer (CMakeLists.txt) and the test "couches" checks the
# includes (tools/verifie-couches.cmake). A qt/ subfolder belongs to its folder's layer.
set(CONVTOL_COUCHES platform dos formula contexte interface data exemple run conversion cli app)
set(CONVTOL_COUCHE_platform platform)          # engine on SQLite, values, texts, dates, files, schemas
set(CONVTOL_COUCHE_dos convert_dos)            # the external DOS converter "convert.ex", dBase III files
set(CONVTOL_COUCHE_formula formula)            # métré formula language
set(CONVTOL_COUCHE_contexte contexte)          # run-wide values, the form, the settings file
set(CONVTOL_COUCHE_interface ui)               # operator interface, messages, the window's model
set(CONVTOL_COUCHE_data data)                  # database access layer and value helpers
set(CONVTOL_COUCHE_exemple exemple)            # sample-company generator
set(CONVTOL_COUCHE_run run)                    # the run, its catalogue and dispatch
set(CONVTOL_COUCHE_conversion convert_win copy_kso)  # the conversion routines of both stages
set(CONVTOL_COUCHE_cli cli)                    # batch front end
set(CONVTOL_COUCHE_app app)                    # main window and entry point
