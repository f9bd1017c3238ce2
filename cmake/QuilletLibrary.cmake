# quillet_add_library(NAME SOURCES ... LIBS ...): a static library of one
# folder, whose headers its users include by name, linked to what it needs.
# moc and uic run only where a header declares a QObject or a form is listed;
# a library on Qt Widgets uses the widget libraries' shared precompiled header.
function(quillet_add_library name)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LIBS})
    foreach(source ${L_SOURCES})
        if(source MATCHES "\\.ui$")
            set_target_properties(${name} PROPERTIES AUTOUIC ON)
        elseif(source MATCHES "\\.h$")
            file(STRINGS ${source} qobject REGEX "Q_OBJECT|Q_GADGET")
            if(qobject)
                set_target_properties(${name} PROPERTIES AUTOMOC ON)
            endif()
        endif()
    endforeach()
    # On Qt Widgets directly, or through a library of ours that is.
    set(widgets FALSE)
    foreach(lib ${L_LIBS})
        if(lib STREQUAL "Qt6::Widgets")
            set(widgets TRUE)
        elseif(TARGET ${lib})
            get_target_property(pch ${lib} PRECOMPILE_HEADERS_REUSE_FROM)
            if(pch STREQUAL "quillet_qt_pch")
                set(widgets TRUE)
            endif()
        endif()
    endforeach()
    if(widgets)
        target_precompile_headers(${name} REUSE_FROM quillet_qt_pch)
    endif()
endfunction()

# quillet_skip_pch_for_moc(TARGET): moc's collected output compiles without
# the precompiled header, for a test, whose file is empty (a test includes
# its own moc output): loading that header costs two seconds or more.
function(quillet_skip_pch_for_moc name)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# quillet_add_qt_pch(): the precompiled Qt headers that the widget libraries
# share (quillet_qt_pch). One header set, parsed once per build instead of
# once per source file.
set(QUILLET_QT_PCH_HEADERS
    <QApplication> <QWidget> <QMainWindow> <QDialog> <QPainter> <QImage> <QPixmap> <QPaintEvent>
    <QMouseEvent> <QKeyEvent> <QTimer> <QString> <QStringList> <QList> <QMap> <QMessageBox>
    <QScrollBar> <QLabel> <QPushButton> <QAction> <QMenu> <QMenuBar> <QFrame> <QGroupBox>
    <algorithm> <cmath> <functional> <memory> <vector>)
function(quillet_add_qt_pch)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/quillet_qt_pch.cpp)
    file(WRITE ${source}.in "// Generated: the widget libraries' precompiled Qt headers are built with this.\n")
    configure_file(${source}.in ${source} COPYONLY)
    add_library(quillet_qt_pch OBJECT ${source})
    target_link_libraries(quillet_qt_pch PRIVATE Qt6::Widgets)
    target_precompile_headers(quillet_qt_pch PRIVATE ${QUILLET_QT_PCH_HEADERS})
endfunction()
