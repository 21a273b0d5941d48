// Packs files into a level-1 LZH archive with a method that the jlha command
// line cannot choose (-lh2-, -lh3-), through the jlha library itself.
// Usage: java -cp /usr/share/java/jlha.jar:. JlhaPack METHOD ARCHIVE FILE...
import jp.gr.java_conf.dangan.util.lha.LhaHeader;
import jp.gr.java_conf.dangan.util.lha.LhaOutputStream;

import java.io.File;
import java.io.FileOutputStream;
import java.nio.file.Files;
import java.util.Date;

public class JlhaPack {
    public static void main(String[] args) throws Exception {
        try (LhaOutputStream out = new LhaOutputStream(new FileOutputStream(args[1]))) {
            for (int i = 2; i < args.length; i++) {
                File file = new File(args[i]);
                LhaHeader header = new LhaHeader(file.getName(), new Date(1600000000000L));
                header.setCompressMethod(args[0]);
                header.setHeaderLevel(1);
                out.putNextEntry(header);
                out.write(Files.readAllBytes(file.toPath()));
                out.closeEntry();
            }
        }
    }
}
