<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>quorbit::BatchClock</name>
    <message>
        <source>Time spent: %1
Time left: estimating...</source>
        <translation>Tiempo transcurrido: %1
Tiempo restante: calculando...</translation>
    </message>
    <message>
        <source>Time spent: %1
Time left: about %2</source>
        <translation>Tiempo transcurrido: %1
Tiempo restante: unos %2</translation>
    </message>
</context>
<context>
    <name>quorbit::DesktopSession</name>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 convertidos, %2 con error</translation>
    </message>
    <message>
        <source>Show quorbit</source>
        <translation>Mostrar quorbit</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 archivo convertido</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted</source>
        <translation>
            <numerusform>%n archivo convertido</numerusform>
            <numerusform>%n archivos convertidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Converting 1 file</source>
        <translation>Convirtiendo 1 archivo</translation>
    </message>
    <message numerus="yes">
        <source>Converting %n files</source>
        <translation>
            <numerusform>Convirtiendo %n archivo</numerusform>
            <numerusform>Convirtiendo %n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorbit::Entries</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizado...</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>MS MPEG-4 Video Codec V2</source>
        <translation>MS MPEG-4 Video Codec V2</translation>
    </message>
    <message>
        <source>MPEG4 (DivX/XviD compatible)</source>
        <translation>MPEG4 (compatible con DivX/XviD)</translation>
    </message>
    <message>
        <source>Full Uncompressed</source>
        <translation>Sin comprimir</translation>
    </message>
    <message>
        <source>XviD MPEG-4 Codec</source>
        <translation>Códec XviD MPEG-4</translation>
    </message>
    <message>
        <source>H264/AVC (Advanced Video Coding)</source>
        <translation>H264/AVC (Advanced Video Coding)</translation>
    </message>
    <message>
        <source>MPEG1</source>
        <translation>MPEG1</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation>MPEG2</translation>
    </message>
    <message>
        <source>VCD - PAL</source>
        <translation>VCD - PAL</translation>
    </message>
    <message>
        <source>VCD - NTSC</source>
        <translation>VCD - NTSC</translation>
    </message>
    <message>
        <source>SVCD - PAL</source>
        <translation>SVCD - PAL</translation>
    </message>
    <message>
        <source>SVCD - NTSC</source>
        <translation>SVCD - NTSC</translation>
    </message>
    <message>
        <source>DVD - PAL Standard</source>
        <translation>DVD - PAL estándar</translation>
    </message>
    <message>
        <source>DVD - PAL Widescreen</source>
        <translation>DVD - PAL panorámico</translation>
    </message>
    <message>
        <source>DVD - NTSC Standard</source>
        <translation>DVD - NTSC estándar</translation>
    </message>
    <message>
        <source>DVD - NTSC Widescreen</source>
        <translation>DVD - NTSC panorámico</translation>
    </message>
    <message>
        <source>Windows Media Video V7</source>
        <translation>Windows Media Video V7</translation>
    </message>
    <message>
        <source>Windows Media Video V8</source>
        <translation>Windows Media Video V8</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>quorbit::JobQueue</name>
    <message>
        <source>Failed to load: %1</source>
        <translation>No se pudo cargar: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>its name holds a double quote or a line break, which the encoder cannot be given; rename the file to add it</source>
        <translation>su nombre contiene una comilla doble o un salto de línea, que no se pueden pasar al codificador; cambie el nombre del archivo para añadirlo</translation>
    </message>
    <message>
        <source>No flv file added!</source>
        <translation>¡No se ha añadido ningún archivo FLV!</translation>
    </message>
    <message>
        <source>The output directory does not exists!</source>
        <translation>¡La carpeta de salida no existe!</translation>
    </message>
    <message>
        <source>The name of the output directory cannot be used: it holds a double quote or a line break.</source>
        <translation>No se puede usar el nombre de la carpeta de salida: contiene una comilla doble o un salto de línea.</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Overwritten</source>
        <translation>Reemplazado</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
</context>
<context>
    <name>quorbit::QuorbitApplication</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Se ha producido un error inesperado.</translation>
    </message>
</context>
<context>
    <name>quorbit::Reasons</name>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the source has no sound, so there is nothing to put in an MP3</source>
        <translation>el origen no tiene sonido, así que no hay nada que poner en un MP3</translation>
    </message>
    <message>
        <source>the source has nothing this kind of output can hold</source>
        <translation>el origen no contiene nada que este tipo de salida pueda guardar</translation>
    </message>
    <message>
        <source>the source is not a video the encoder can read, or it is damaged</source>
        <translation>el origen no es un vídeo que el codificador pueda leer, o está dañado</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>no se puede leer el origen</translation>
    </message>
    <message>
        <source>the output folder cannot be written</source>
        <translation>no se puede escribir en la carpeta de salida</translation>
    </message>
    <message>
        <source>the source file is no longer there</source>
        <translation>el archivo de origen ya no existe</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>la carpeta de salida no existe</translation>
    </message>
    <message>
        <source>the source lasts less than one second</source>
        <translation>el origen dura menos de un segundo</translation>
    </message>
    <message>
        <source>the encoder found no duration</source>
        <translation>el codificador no encontró la duración</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>el codificador falló</translation>
    </message>
    <message>
        <source>the encoder wrote no output</source>
        <translation>el codificador no escribió ninguna salida</translation>
    </message>
    <message>
        <source>the runner ended without a report</source>
        <translation>el proceso en segundo plano terminó sin informar</translation>
    </message>
    <message>
        <source>its message window could not be opened</source>
        <translation>no se pudo abrir su ventana de mensajes</translation>
    </message>
    <message>
        <source>the output file&apos;s name is too long for its folder</source>
        <translation>el nombre del archivo de salida es demasiado largo para su carpeta</translation>
    </message>
    <message>
        <source>a file of this name was made while it converted, and it was left as it is</source>
        <translation>se creó un archivo con este nombre durante la conversión y se ha dejado como está</translation>
    </message>
    <message>
        <source>a file of this name exists and may be unfinished; tick overwrite to convert it again</source>
        <translation>existe un archivo con este nombre que puede estar incompleto; marque sobrescribir para convertirlo de nuevo</translation>
    </message>
    <message>
        <source>the encoder was ended by signal %1</source>
        <translation>el codificador terminó por la señal %1</translation>
    </message>
    <message>
        <source>the encoder ended with status %1</source>
        <translation>el codificador terminó con el estado %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for %1 ms</source>
        <translation>el codificador no avanzó durante %1 ms</translation>
    </message>
    <message>
        <source>the source did not answer for %1 s</source>
        <translation>el origen no respondió durante %1 s</translation>
    </message>
    <message>
        <source>a symbolic link stands at the output file&apos;s name %1</source>
        <translation>hay un enlace simbólico con el nombre del archivo de salida %1</translation>
    </message>
    <message>
        <source>a folder stands at the output file&apos;s name %1</source>
        <translation>hay una carpeta con el nombre del archivo de salida %1</translation>
    </message>
    <message>
        <source>the output file cannot be made: %1</source>
        <translation>no se puede crear el archivo de salida: %1</translation>
    </message>
    <message>
        <source>the runner could not be started: %1</source>
        <translation>no se pudo iniciar el proceso en segundo plano: %1</translation>
    </message>
    <message>
        <source>%1 (encoder: %2)</source>
        <translation>%1 (codificador: %2)</translation>
    </message>
    <message>
        <source>the thumbnail %1 could not be made: %2</source>
        <translation>no se pudo crear la miniatura %1: %2</translation>
    </message>
    <message>
        <source>the job could not be handed to the runner: %1</source>
        <translation>no se pudo pasar la tarea al proceso en segundo plano: %1</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 minute</source>
        <translation>el codificador no avanzó durante 1 minuto</translation>
    </message>
    <message>
        <source>the encoder made no progress for 1 second</source>
        <translation>el codificador no avanzó durante 1 segundo</translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n minutes</source>
        <translation>
            <numerusform>el codificador no avanzó durante %n minuto</numerusform>
            <numerusform>el codificador no avanzó durante %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the encoder made no progress for %n seconds</source>
        <translation>
            <numerusform>el codificador no avanzó durante %n segundo</numerusform>
            <numerusform>el codificador no avanzó durante %n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>no tiene nombre</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es un enlace simbólico</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>pertenece a otro usuario</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>otros usuarios pueden escribir en ella</translation>
    </message>
    <message>
        <source>it cannot be created: %1</source>
        <translation>no se puede crear: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>no se puede examinar: %1</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: %2.</source>
        <translation>No se puede usar la carpeta del sistema %1: %2.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>The file is shorter than %1 bytes.</source>
        <translation>El archivo tiene menos de %1 bytes.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo «%1». %2</translation>
    </message>
</context>
<context>
    <name>quorbit::Summary</name>
    <message>
        <source>%1 kbps, %2 Hz, %3</source>
        <translation>%1 kbps, %2 Hz, %3</translation>
    </message>
    <message>
        <source>MP3 Audio, %1</source>
        <translation>Audio MP3, %1</translation>
    </message>
    <message>
        <source>%1, audio %2</source>
        <translation>%1, audio %2</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, %4x%5, audio %6</source>
        <translation>%1, vídeo %2 kbps, %3 fps, %4x%5, audio %6</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3 fps, audio %4</source>
        <translation>%1, vídeo %2 kbps, %3 fps, audio %4</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, %3x%4, audio %5</source>
        <translation>%1, vídeo %2 kbps, %3x%4, audio %5</translation>
    </message>
    <message>
        <source>%1, video %2 kbps, audio %3</source>
        <translation>%1, vídeo %2 kbps, audio %3</translation>
    </message>
</context>
<context>
    <name>quorbit::TForm1</name>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
    <message>
        <source>The system folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>No se puede usar la carpeta del sistema %1: su nombre contiene una comilla doble o un salto de línea.</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be used: its name holds a double quote or a line break.</source>
        <translation>No se puede usar la carpeta del programa %1: su nombre contiene una comilla doble o un salto de línea.</translation>
    </message>
    <message>
        <source>Please stop converting before exit!</source>
        <translation>¡Detenga la conversión antes de salir!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Add Source Video</source>
        <translation>Añadir vídeo de origen</translation>
    </message>
    <message>
        <source>Flash Video Files (*.flv)</source>
        <translation>Archivos de vídeo Flash (*.flv)</translation>
    </message>
    <message>
        <source>Select ouput directory</source>
        <translation>Seleccionar carpeta de salida</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1 (or help/ beside the program).</source>
        <translation>No se pudieron abrir las páginas de ayuda. Están en %1 (o en help/ junto al programa).</translation>
    </message>
    <message>
        <source>The help pages could not be opened. They are in %1.</source>
        <translation>No se pudieron abrir las páginas de ayuda. Están en %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Convert FLV files</source>
        <translation>Convertir archivos FLV</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files could not be converted!</source>
        <translation>
            <numerusform>¡No se pudo convertir %1 de %n archivo FLV!</numerusform>
            <numerusform>¡No se pudieron convertir %1 de %n archivos FLV!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n Flv files were skipped: a file of that name exists and may be unfinished.</source>
        <translation>
            <numerusform>Se omitió %1 de %n archivo FLV: existe un archivo con ese nombre que puede estar incompleto.</numerusform>
            <numerusform>Se omitieron %1 de %n archivos FLV: existe un archivo con ese nombre que puede estar incompleto.</numerusform>
        </translation>
    </message>
    <message>
        <source>All Flv files have been converted!</source>
        <translation>¡Se han convertido todos los archivos FLV!</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Vexlomar</source>
        <translation>Vexlomar</translation>
    </message>
    <message>
        <source>Select Flash FLV files for conversion</source>
        <translation>Seleccione los archivos Flash FLV que desea convertir</translation>
    </message>
    <message>
        <source>FLV File</source>
        <translation>Archivo FLV</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Añadir...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Output Options</source>
        <translation>Opciones de salida</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Avanzado...</translation>
    </message>
    <message>
        <source>When output file already exists, overwrite it . (uncheck to skip)</source>
        <translation>Sobrescribir el archivo de salida si existe (si no, omitir)</translation>
    </message>
    <message>
        <source>Open output directory when done.</source>
        <translation>Abrir la carpeta de salida al terminar</translation>
    </message>
    <message>
        <source>More Download!</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Ayuda en línea</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Progreso de la conversión</translation>
    </message>
</context>
<context>
    <name>quorbit::TloadForm</name>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
</context>
<context>
    <name>quorbit::TsettingForm</name>
    <message>
        <source>Output Format Settings</source>
        <translation>Ajustes del formato de salida</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>AVI</source>
        <translation>AVI</translation>
    </message>
    <message>
        <source>MPEG</source>
        <translation>MPEG</translation>
    </message>
    <message>
        <source>WMV</source>
        <translation>WMV</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>Opciones de vídeo</translation>
    </message>
    <message>
        <source>Compressor:</source>
        <translation>Códec:</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Códec</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Tasa:</translation>
    </message>
    <message>
        <source>Video Bitrate</source>
        <translation>Tasa de bits de vídeo</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Fotogramas:</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Fotogramas por segundo</translation>
    </message>
    <message>
        <source>Frame Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Tamaño de fotograma</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Opciones de audio</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Tasa de bits de audio</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Muestreo:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia de muestreo</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canales:</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The video width and height should not be less than 10.</source>
        <translation>El ancho y el alto del vídeo no deben ser menores que 10.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>skin::SkinFrame</name>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
</context>
<context>
    <name>skin::SkinSpinEdit</name>
    <message>
        <source>Increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Disminuir</translation>
    </message>
</context>
<context>
    <name>skin::TsuiFileTheme</name>
    <message>
        <source>Failed to read skin file!</source>
        <translation>¡No se pudo leer el archivo de tema!</translation>
    </message>
</context>
</TS>
