# Secrets of the build. They are compiled into the storage library and never logged or shown.
# Override any of them at configure time, e.g. -DTHORNVALE_TEMPLATE_PASSWORD=abcd.

# Password of the packaged database copies and the save-game template (4 ASCII characters).
set(THORNVALE_TEMPLATE_PASSWORD "tV7q" CACHE STRING "Template password of the packaged databases (4 ASCII characters)")
# Key text of the encrypted preference entries that hold the per-install passwords (18 ASCII characters).
set(THORNVALE_PREFERENCE_KEY "Thornvale#Pref2026" CACHE STRING "Key of the encrypted preference entries (18 ASCII characters)")
# Initialisation vector of the preference-entry encryption (16 ASCII characters).
set(THORNVALE_PREFERENCE_IV "tv!Iv-Vector0427" CACHE STRING "Initialisation vector of the preference-entry encryption (16 ASCII characters)")

foreach(setting_check IN ITEMS "THORNVALE_TEMPLATE_PASSWORD;4" "THORNVALE_PREFERENCE_KEY;18" "THORNVALE_PREFERENCE_IV;16")
  list(GET setting_check 0 setting_name)
  list(GET setting_check 1 setting_length)
  string(LENGTH "${${setting_name}}" actual_length)
  if(NOT actual_length EQUAL setting_length)
    message(FATAL_ERROR "${setting_name} must have ${setting_length} ASCII characters")
  endif()
endforeach()
