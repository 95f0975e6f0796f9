# Read by cpack before it writes the package: every time in the archive is
# the release's, whenever the package is built, unless the builder asks for
# another with SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_TINTORA_RELEASE_TIME})
endif()
