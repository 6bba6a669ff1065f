# The licence notice of a build with Qt and the faces inside (Windows, the self-contained Linux
# build): ours, Qt's LGPL with how to rebuild it with another Qt, and the two faces'.
function(veltaro_licence_notice out system exe script newlines)
  set(VELTARO_NOTICE_SYSTEM ${system})
  set(VELTARO_NOTICE_EXE ${exe})
  set(VELTARO_NOTICE_SCRIPT ${script})
  # The Qt inside, and the 32-bit program's as well where the packages carry that one too.
  if(VELTARO_QT STREQUAL "5")
    set(VELTARO_NOTICE_QT "Qt ${Qt5_VERSION}")
    set(VELTARO_NOTICE_QT_SOURCE "qtbase-opensource-src ${Qt5_VERSION}")
  else()
    set(VELTARO_NOTICE_QT "Qt ${Qt6_VERSION}")
    set(VELTARO_NOTICE_QT_SOURCE "qt6-base ${Qt6_VERSION}")
  endif()
  if(VELTARO_WINDOWS_X86_PROGRAM)
    string(APPEND VELTARO_NOTICE_QT " (в 64-разрядной программе) и Qt "
           "${VELTARO_WINDOWS_X86_QT_VERSION} (в 32-разрядной — для Windows 7, 8 и 8.1 и "
           "32-разрядной Windows)")
    string(APPEND VELTARO_NOTICE_QT_SOURCE
           " и qtbase-opensource-src ${VELTARO_WINDOWS_X86_QT_VERSION}")
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE VELTARO_OWN_LICENCE)
  else()
    set(VELTARO_OWN_LICENCE "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and associated documentation files, to deal in the Software without restriction, under the terms of the MIT licence.")
  endif()
  # The texts as Debian ships them with the packages the build takes them from.
  file(READ /usr/share/common-licenses/LGPL-3 VELTARO_LGPL3)
  file(READ /usr/share/common-licenses/GPL-3 VELTARO_GPL3)
  file(READ /usr/share/doc/fonts-liberation2/copyright VELTARO_LIBERATION)
  file(READ /usr/share/doc/fonts-urw-base35/copyright VELTARO_URW)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/LICENSE.txt.in ${out} @ONLY
                 NEWLINE_STYLE ${newlines})
endfunction()
