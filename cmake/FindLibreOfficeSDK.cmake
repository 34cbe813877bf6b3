# FindLibreOfficeSDK: the LibreOffice UNO SDK and the office it drives.
#
# Debian packages: libreoffice-dev (the SDK: headers, cppumaker, the URE link libraries) and
# libreoffice-calc (the office). Another installation folder can be given with the cache
# variable or environment variable LIBREOFFICE_HOME (the folder that holds program/ and sdk/).
#
# Results:
#   LibreOfficeSDK_FOUND
#   LibreOfficeSDK_HOME           the installation folder
#   LibreOfficeSDK_PROGRAM_DIR    its program/ folder: soffice, fundamentalrc, the URE libraries
#   LibreOfficeSDK_CPPUMAKER      the header generator
#   LibreOffice::UNO              imported target: SDK headers (as system headers), the UNO
#                                 defines, the URE libraries with a run path to the program folder
#
# libreoffice_uno_headers(<target> <type>...)
#   Generates the C++ headers of the UNO types listed (and the types they use) from the office's
#   type libraries into <build folder>/uno-headers/<target>, and adds that folder to <target>
#   as a system include folder. No com/sun/star type headers ship with the SDK on Debian.

set(LIBREOFFICE_HOME "$ENV{LIBREOFFICE_HOME}" CACHE PATH "LibreOffice installation folder (holds program/ and sdk/)")

find_path(LibreOfficeSDK_HOME
    NAMES sdk/bin/cppumaker
    HINTS ${LIBREOFFICE_HOME}
    PATHS /usr/lib/libreoffice /usr/local/lib/libreoffice /opt/libreoffice
    NO_DEFAULT_PATH)

if(LibreOfficeSDK_HOME)
    set(LibreOfficeSDK_PROGRAM_DIR ${LibreOfficeSDK_HOME}/program)
    set(LibreOfficeSDK_CPPUMAKER ${LibreOfficeSDK_HOME}/sdk/bin/cppumaker)
    find_path(LibreOfficeSDK_INCLUDE_DIR NAMES cppuhelper/bootstrap.hxx
        HINTS ${LibreOfficeSDK_HOME}/sdk/include /usr/include/libreoffice NO_DEFAULT_PATH)
    foreach(lib uno_cppuhelpergcc3 uno_cppu uno_sal)
        find_library(LibreOfficeSDK_${lib}_LIBRARY NAMES ${lib}
            HINTS ${LibreOfficeSDK_HOME}/sdk/lib NO_DEFAULT_PATH)
    endforeach()
    foreach(file soffice fundamentalrc types.rdb types/offapi.rdb)
        if(NOT EXISTS ${LibreOfficeSDK_PROGRAM_DIR}/${file})
            set(LibreOfficeSDK_MISSING_OFFICE_FILE ${LibreOfficeSDK_PROGRAM_DIR}/${file})
        endif()
    endforeach()
endif()

if(LibreOfficeSDK_MISSING_OFFICE_FILE)
    set(LibreOfficeSDK_OFFICE_OK "")
else()
    set(LibreOfficeSDK_OFFICE_OK TRUE)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibreOfficeSDK
    REQUIRED_VARS LibreOfficeSDK_HOME LibreOfficeSDK_INCLUDE_DIR
        LibreOfficeSDK_uno_cppuhelpergcc3_LIBRARY LibreOfficeSDK_uno_cppu_LIBRARY
        LibreOfficeSDK_uno_sal_LIBRARY LibreOfficeSDK_OFFICE_OK
    REASON_FAILURE_MESSAGE
        "install the Debian packages libreoffice-dev and libreoffice-calc, or set LIBREOFFICE_HOME to the office's installation folder"
)

if(LibreOfficeSDK_FOUND AND NOT TARGET LibreOffice::UNO)
    add_library(LibreOffice::UNO INTERFACE IMPORTED)
    set_target_properties(LibreOffice::UNO PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${LibreOfficeSDK_INCLUDE_DIR}"
        INTERFACE_COMPILE_DEFINITIONS "LINUX;UNX;CPPU_ENV=gcc3"
        INTERFACE_LINK_LIBRARIES
            "${LibreOfficeSDK_uno_cppuhelpergcc3_LIBRARY};${LibreOfficeSDK_uno_cppu_LIBRARY};${LibreOfficeSDK_uno_sal_LIBRARY}"
        # The SDK's link libraries point into the program folder, where the run-time ones are.
        INTERFACE_LINK_OPTIONS "LINKER:-rpath,${LibreOfficeSDK_PROGRAM_DIR}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${LibreOfficeSDK_PROGRAM_DIR}/types.rdb ${LibreOfficeSDK_PROGRAM_DIR}/types/offapi.rdb)
endif()

function(libreoffice_uno_headers target)
    set(out ${CMAKE_BINARY_DIR}/uno-headers/${target})
    set(type_options "")
    foreach(type ${ARGN})
        list(APPEND type_options -T${type})
    endforeach()
    # -Gc rewrites only the headers whose content changes, so that configuring again rebuilds
    # nothing when the types are the same.
    execute_process(
        COMMAND ${LibreOfficeSDK_CPPUMAKER} -Gc -O${out} ${type_options}
            ${LibreOfficeSDK_PROGRAM_DIR}/types.rdb ${LibreOfficeSDK_PROGRAM_DIR}/types/offapi.rdb
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cppumaker failed to generate the UNO headers of ${target}:\n${output}")
    endif()
    target_include_directories(${target} SYSTEM PRIVATE ${out})
endfunction()
